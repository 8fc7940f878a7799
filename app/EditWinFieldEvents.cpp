// EditWinFieldEvents.cpp — the window's side of its editor field's conversation: the position bar
// follows the caret, the caret line is tinted and framed, the scroll bars and the "Go to:" box move
// the view, completion is answered from the window's word list, gutter clicks toggle bookmarks and
// the unsaved mark follows the field's dirty state.
#include "app/EditWin.h"

#include "highlight/AutocompleteOptions.h"
#include "highlight/PaTrie.h"
#include "platform/Exceptions.h"
#include "platform/Graphics.h"
#include "platform/Keyboard.h"
#include "platform/Thread.h"

#include <QPointer>

#include <cmath>

namespace {

constexpr Color kCaretLineBackColor = Color(0xFFFEE4);
constexpr Color kCaretLineRuleColor = Color(0xCCCCCC);
/// Clicks this close to the field's left edge toggle a bookmark; further right they only select.
constexpr int kBookmarkColumnWidth = 10;

} // namespace

void EditWin::AttachTestFieldHandlers() {
    ScriptEditField* field = TestField();
    ScriptEditFieldEvents& ev = field->events;
    ev.Open = [this, field] { TestField_Open(*field); };
    ev.AutocompleteOptionsForPrefix = [this, field](const String& prefix) {
        return TestField_AutocompleteOptionsForPrefix(*field, prefix);
    };
    ev.ShouldTriggerAutocomplete = [this, field](const String& key, bool hasOptions) {
        return TestField_ShouldTriggerAutocomplete(*field, key, hasOptions);
    };
    ev.SelChanged = [this, field](int line, int column, int length) {
        TestField_SelChanged(*field, line, column, length);
    };
    ev.HighlightingComplete = [this, field] { TestField_HighlightingComplete(*field); };
    ev.TextChanged = [this, field] { TestField_TextChanged(*field); };
    ev.UseBackgroundColorForLine = [this, field](int line, Color& colour) {
        return TestField_UseBackgroundColorForLine(*field, line, colour);
    };
    ev.PaintBelowLine = [this, field](int line, Graphics& g, int x, int y, int w, int h) {
        TestField_PaintBelowLine(*field, line, g, x, y, w, h);
    };
    ev.GutterClicked = [this, field](int line, int x, int y) { TestField_GutterClicked(*field, line, x, y); };
    ev.PlaceholderSelected = [](const String&, int, const std::shared_ptr<TextLine>&,
                                const std::shared_ptr<TextPlaceholder>&, bool) {};

    verticalSB()->ValueChanged = [this] { verticalSB_ValueChanged(); };
    horizontalSB()->ValueChanged = [this] { horizontalSB_ValueChanged(); };
    EditField2()->KeyDown = [this](const String& key) { return EditField2_KeyDown(key); };
    bookmarks()->Change = [this] { bookmarks_Change(); };

    mFieldHandlersDetach = std::shared_ptr<void>(
        nullptr, [field = QPointer<ScriptEditField>(field), v = QPointer<ScrollBar>(verticalSB()),
                  h = QPointer<ScrollBar>(horizontalSB()), box = QPointer<TextField>(EditField2()),
                  list = QPointer<Listbox>(bookmarks())](void*) {
            if (field) field->events = {};
            if (v) v->ValueChanged = nullptr;
            if (h) h->ValueChanged = nullptr;
            if (box) box->KeyDown = nullptr;
            if (list) list->Change = nullptr;
        });
}

void EditWin::ArmToolbarTimer() {
    if (mButtonEnableDisableTimer) mButtonEnableDisableTimer->setMode(1);
}

void EditWin::TestField_Open(ScriptEditField& field) {
    field.SetScrollbars(horizontalSB(), verticalSB());
    // The stored text is the document's starting point, not a change to it.
    field.ClearDirtyLines();
}

std::shared_ptr<AutocompleteOptions>
EditWin::TestField_AutocompleteOptionsForPrefix(ScriptEditField& /*field*/, const String& prefix) {
    auto options = std::make_shared<AutocompleteOptions>();
    options->Prefix = prefix;
    // A window whose opening stopped before it filled its word list has no words to offer.
    if (!MyAutocomplete) return options;
    String common;
    options->Options = MyAutocomplete->wordsForPrefix(prefix, common);
    options->LongestCommonPrefix = common;
    return options;
}

bool EditWin::TestField_ShouldTriggerAutocomplete(ScriptEditField& /*field*/, const String& key,
                                                  bool hasOptions) {
    return key == U"\t" && hasOptions && !Keyboard::OptionKey();
}

void EditWin::TestField_SelChanged(ScriptEditField& field, int line, int column, int length) {
    String text = Str(line) + U":" + Str(column);
    if (length > 0) text += U" (" + Str(length) + U")";
    fieldInfo()->setTextSelectionInfo(text);
    // Symbols are looked up only when the caret leaves its line: moves within it cannot change them.
    if (line != lastLine && field.SymbolCount() > 0) fieldInfo()->setCurrentSymbol(field.CaretSymbol());
    lastLine = line;
    ArmToolbarTimer();
}

void EditWin::TestField_HighlightingComplete(ScriptEditField& field) {
    if (field.SymbolCount() == 0) fieldInfo()->setCurrentSymbol(nullptr);
}

void EditWin::TestField_TextChanged(ScriptEditField& field) {
    SetWindowModified(field.IsDirty());
    ArmToolbarTimer();
}

bool EditWin::TestField_UseBackgroundColorForLine(ScriptEditField& field, int lineIndex, Color& colour) {
    if (lineIndex == field.CaretLine()) colour = kCaretLineBackColor;
    return true;
}

void EditWin::TestField_PaintBelowLine(ScriptEditField& field, int lineIndex, Graphics& g, int x, int y,
                                       int w, int h) {
    if (lineIndex != field.CaretLine()) return;
    g.setForeColor(kCaretLineRuleColor);
    g.DrawLine(x, y + h - 1, x + w, y + h - 1);
    g.DrawLine(x, y, x + w, y);
}

void EditWin::TestField_GutterClicked(ScriptEditField& /*field*/, int /*lineIndex*/, int x, int /*y*/) {
    // The field has already selected the clicked line, so the caret line is the one to toggle.
    if (x < kBookmarkColumnWidth) toggleBookmark();
}

void EditWin::toggleBookmark() {
    ScriptEditField* field = TestField();
    const int line = field->CaretLine();
    if (field->LineHasBookmark(line))
        field->ClearBookmark(line);
    else
        field->AddBookmark(line);
    reloadBookmarks();
}

void EditWin::reloadBookmarks() {
    bookmarks()->DeleteAllRows();
    bookmarkIndexes = TestField()->BookmarkList();
    for (int index : bookmarkIndexes) {
        bookmarks()->AddRow(U"Lineindex: " + Str(index));
        Thread::YieldPoint();
    }
}

void EditWin::bookmarks_Change() {
    const int row = bookmarks()->ListIndex();
    if (row < 0 || row >= static_cast<int>(bookmarkIndexes.size())) return;
    TestField()->SelectLine(bookmarkIndexes[static_cast<std::size_t>(row)], true);
}

void EditWin::verticalSB_ValueChanged() {
    TestField()->setScrollPosition(verticalSB()->Value());
}

void EditWin::horizontalSB_ValueChanged() {
    TestField()->setScrollPositionX(horizontalSB()->Value());
}

bool EditWin::EditField2_KeyDown(const String& key) {
    // Only Return jumps; the keypad's Enter is a different key. The key still reaches the box.
    if (key == U"\r") {
        const double line = Val(EditField2()->Text()) - 1;
        TestField()->SelectLine(static_cast<int>(std::trunc(line)), true);
    }
    return false;
}
