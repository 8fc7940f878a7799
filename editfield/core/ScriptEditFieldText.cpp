// ScriptEditFieldText.cpp — every change of the document goes through Replace, Remove or the Text
// setter, which keep the buffer, the line table, the undo history and the highlighting in step.
// Built on them: the clipboard, the Edit menu, undo and redo, the dirty state and saving.
#include "editfield/core/EditMenuItems.h"
#include "editfield/core/ScriptEditField.h"
#include "editfield/core/UndoableDelete.h"
#include "editfield/core/UndoableReplace.h"
#include "editfield/core/UndoManager.h"
#include "platform/Beep.h"
#include "platform/Clipboard.h"
#include "platform/FolderItem.h"
#include "platform/IOException.h"
#include "text/CharSelectionManager.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"
#include "text/ModifiedLineRangeManager.h"

#include <QAction>

namespace {

constexpr char32_t kReturnChar = 13;
constexpr char32_t kEnterChar = 3;
const StringView kClosingBrackets = U")]}";

} // namespace

// ---------------------------------------------------------------------------------------------
// The primitives

void ScriptEditField::Replace(int offset, int length, const String& text, int eventID) {
    if (ReadOnly()) {
        Beep();
        return;
    }
    // A lone Return or Enter is the key, typed: it inserts the document's line end. A replayed
    // step puts back exactly the characters it recorded, a lone U+0003 among them.
    const bool lineBreakKey =
        text.size() == 1 && (text[0] == kReturnChar || text[0] == kEnterChar) && !UndoMgr()->isUndoing();
    const String newText = lineBreakKey ? lines()->lineEnding : text;
    if (eventID < 0) eventID = CurrentEventID;

    const auto buffer = TextStorage();
    const String original = buffer->getText(offset, length);
    // The buffer changes before the step is recorded, so an offset it refuses leaves no step
    // behind that would later be replayed against text it never described.
    buffer->replace(offset, length, newText);
    UndoMgr()->Push(std::make_shared<UndoableReplace>(this, offset, original, newText, CaretPos(), eventID));
    lines()->replace(offset, static_cast<int>(original.size()), newText);
    Highlight();
    changeSelection(offset + static_cast<int>(newText.size()), 0, false);

    if (UndoMgr()->isUndoing()) return;
    HandleTextChanged();
    if (events.TextInserted) events.TextInserted(offset, newText);
    if (newText.size() <= 1 && IsBlockChar(newText) && HighlightMatchingBrackets) {
        if (kClosingBrackets.find(newText) != StringView::npos) {
            HighlightOpeningBlock(newText, offset);
        } else {
            HighlightClosingBlock(newText, offset);
        }
    }
}

void ScriptEditField::Insert(int offset, const String& text) {
    Replace(offset, 0, text, -1);
}

void ScriptEditField::AppendText(const String& text) {
    Insert(TextStorage()->Length(), text);
}

void ScriptEditField::Remove(int offset, int length, bool moveCaret) {
    if (ReadOnly()) {
        Beep();
        return;
    }
    if (length == 0) return;
    const auto buffer = TextStorage();
    // The buffer refuses these; asked first, so that reading the text that would go cannot fail.
    if (offset < 0 || offset > buffer->Length() || buffer->Length() == 0) return;
    const String removed = buffer->getText(offset, length);
    const int oldCaret = CaretPos();
    if (!buffer->remove(offset, length)) return;
    // What went, which is less than `length` when the span ran past the end of the text.
    const int count = static_cast<int>(removed.size());
    if (events.TextRemoved) events.TextRemoved(offset, removed);
    UndoMgr()->Push(std::make_shared<UndoableDelete>(this, offset, removed, oldCaret, CurrentEventID));
    lines()->remove(offset, count);
    Highlight();
    if (moveCaret) {
        changeSelection(SelStart() - count, 0, false);
    } else {
        // The selection stays where it was, but never past the end of the shorter text.
        changeSelection(SelStart(), SelLength(), false);
    }
    HandleTextChanged();
}

void ScriptEditField::HandleTextChanged() {
    if (ClearHighlightedRangesOnTextChange) ClearHighlightedCharacterRanges();
    if (events.TextChanged) events.TextChanged();
}

String ScriptEditField::Text() {
    const auto buffer = TextStorage();
    return buffer->getText(0, buffer->Length());
}

void ScriptEditField::setText(const String& text) {
    LoadText([&text](GapBuffer& buffer) { buffer.setText(text); });
}

void ScriptEditField::LoadText(const std::function<void(GapBuffer&)>& load) {
    loadingDocument = true;
    setIgnoreRepaint(true);
    mCaretline = 0;
    changeSelection(0, 0, false);
    stopHighlighter();
    UndoMgr()->Reset();
    modifiedLines()->Clear();
    const auto table = lines();
    try {
        load(*TextStorage());
    } catch (...) {
        // What came in before the failure is not the document: the field is left empty and
        // working, and the caller says why.
        TextStorage()->setText(String());
        table->setText(0);
        setIgnoreRepaint(false);
        loadingDocument = false;
        throw;
    }
    table->setText(TextStorage()->Length());
    // Raised directly: loading a document keeps the highlighted character ranges.
    if (events.TextChanged) events.TextChanged();
    Highlight();
    InvalidateAllLines();
    setIgnoreRepaint(false);
    loadingDocument = false;
    Redraw(false);
}

int ScriptEditField::TextLength() {
    return TextStorage()->Length();
}

String ScriptEditField::SelText() {
    return TextStorage()->getText(SelStart(), SelLength());
}

void ScriptEditField::setSelText(const String& text) {
    CurrentEventID = 0; // a replacement of the selection is an undo step of its own
    Replace(SelStart(), SelLength(), text, -1);
}

// ---------------------------------------------------------------------------------------------
// Clipboard and the Edit menu

void ScriptEditField::Copy() {
    if (SelLength() != 0) Clipboard().setText(SelText());
}

void ScriptEditField::Paste() {
    const Clipboard clipboard;
    if (!clipboard.TextAvailable()) return;
    setSelText(clipboard.Text());
    InvalidateAllLines();
    Redraw(false);
}

bool ScriptEditField::_EditSelectAll_Action() {
    SelectAll();
    Redraw(false);
    return true;
}

bool ScriptEditField::_EditCopy_Action() {
    Copy();
    return true;
}

bool ScriptEditField::_EditClear_Action() {
    setSelText(String());
    Redraw(false);
    return true;
}

bool ScriptEditField::_EditCut_Action() {
    Clipboard().setText(SelText());
    setSelText(String());
    Redraw(false);
    return true;
}

bool ScriptEditField::_EditPaste_Action() {
    Paste();
    return true;
}

void ScriptEditField::Event_EnableMenuItems() {
    // Read-only is not consulted: the edit the item starts is refused with the beep.
    const bool hasSelection = SelLength() > 0;
    for (QAction* item : {EditMenuItems::EditCopy(), EditMenuItems::EditClear(), EditMenuItems::EditCut()}) {
        if (item != nullptr) item->setEnabled(hasSelection);
    }
    if (QAction* paste = EditMenuItems::EditPaste()) paste->setEnabled(Clipboard().TextAvailable());
    if (events.EnableMenuItems) events.EnableMenuItems();
}

// ---------------------------------------------------------------------------------------------
// Undo and redo

void ScriptEditField::Undo() {
    ReplayHistory(false);
}

void ScriptEditField::Redo() {
    ReplayHistory(true);
}

void ScriptEditField::ReplayHistory(bool redo) {
    // Replaying a step on a read-only field would move it between the stacks without changing
    // the text, and a later replay would then work on offsets that no longer fit.
    if (ReadOnly()) {
        Beep();
        return;
    }
    setIgnoreRepaint(true);
    if (redo)
        UndoMgr()->Redo();
    else
        UndoMgr()->Undo();
    if (const auto line = lines()->getLine(CaretLine()); line && events.SelChanged) {
        events.SelChanged(CaretLine() + 1, SelStart() - line->offset(), SelLength());
    }
    HandleTextChanged();
    if (!UndoMgr()->isDirty()) ClearDirtyLines();
    setIgnoreRepaint(false);
    Redraw(false);
}

bool ScriptEditField::CanUndo() {
    return UndoMgr()->CanUndo();
}

bool ScriptEditField::CanRedo() {
    return UndoMgr()->CanRedo();
}

// ---------------------------------------------------------------------------------------------
// Dirty state and saving

bool ScriptEditField::IsDirty() {
    return UndoMgr()->isDirty();
}

void ScriptEditField::ResetUndoDirtyFlag() {
    UndoMgr()->ResetDirtyFlag();
}

void ScriptEditField::ResetUndo() {
    UndoMgr()->Reset();
    ClearDirtyLines();
}

bool ScriptEditField::Save(const std::shared_ptr<FolderItem>& file, const String& fileType,
                           const TextEncoding& encoding) {
    (void)fileType; // files here carry no type of their own; the name's suffix says what they are
    if (!file) return false;
    // Converted in full before anything is written: a character the encoding cannot hold stops the
    // save with the old file untouched. The caller can find it with encoding.Encode(Text()).
    const EncodeResult converted = encoding.Encode(Text());
    if (!converted.ok()) return false;
    try {
        file->SaveBytes(converted.bytes);
    } catch (const IOException&) {
        return false; // the old file is still there as it was
    }
    UndoMgr()->ResetDirtyFlag();
    ClearDirtyLines();
    return true;
}

bool ScriptEditField::Save(const std::shared_ptr<FolderItem>& file, const TextEncoding& encoding) {
    return Save(file, U"Text", encoding);
}

// ---------------------------------------------------------------------------------------------
// Changed-line marks and highlighted ranges

void ScriptEditField::ClearDirtyLines() {
    lines()->clearDirtyLines();
    InvalidateAllLines();
    Redraw(false);
}

void ScriptEditField::ClearHighlightedCharacterRanges() {
    if (HighlightedRanges()->SelectionCount() == 0) return;
    HighlightedRanges()->Clear();
    InvalidateAllLines();
}
