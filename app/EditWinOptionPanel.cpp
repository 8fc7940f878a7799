// EditWinOptionPanel.cpp — the option panel above the window's content: each control shows one of
// the field's options when the window opens and writes it back into the field whenever the user
// changes it; its "Colors" button runs the syntax-colours window over the field's definition.
#include "app/EditWin.h"

#include "app/ResourceItems.h"
#include "platform/FontList.h"
#include "platform/Thread.h"
#include "windows/SyntaxColors.h"

#include <QPointer>

#include <cmath>

namespace {
/// Val's reading of a box's or a row's text, as a whole number.
int IntegerOf(const String& text) {
    // Truncates toward zero rather than rounding, so "12.7" gives 12 and "-3.9" gives -3; the size
    // popup, the tab-width box and the right-margin box all read their numbers through it.
    return static_cast<int>(std::trunc(Val(text)));
}
} // namespace

// Every Open handler is wrapped by `opening` and every user-change handler by `changing`; the two
// push buttons and the two boxes' KeyDown handlers are bound bare, since a click or a key comes
// only from the user and is never an echo.
void EditWin::AttachOptionPanelHandlers() {
    // Setting a control's value raises its change event; while an Open handler shows the field's
    // value that echo would only write the value back, or (for the font popup's first rows) a
    // passing one, so change handlers stay silent until the panel is open.
    const auto opening = [this](void (EditWin::*handler)()) {
        return [this, handler] {
            // The previous flag is saved and put back, rather than cleared, so an Open running
            // inside another Open does not reopen change handlers while the outer one is still
            // setting values.
            const bool outer = mPanelOpening;
            mPanelOpening = true;
            try {
                (this->*handler)();
            } catch (...) {
                // Restored before rethrowing: a flag left true would silence every change handler
                // of the panel for the rest of the window's life.
                mPanelOpening = outer;
                throw;
            }
            mPanelOpening = outer;
        };
    };
    const auto changing = [this](void (EditWin::*handler)()) {
        return [this, handler] {
            // An event dropped here is not replayed later, so a value set during an Open reaches
            // the field only if the Open handler writes it there itself.
            if (!mPanelOpening) (this->*handler)();
        };
    };
    // Captures the two wrapper makers by reference; it is used only while this function runs.
    const auto swatch = [&](ColorPicker* picker, void (EditWin::*open)(), void (EditWin::*changed)()) {
        picker->Open = opening(open);
        picker->ColorChanged = changing(changed);
    };
    // CheckBox1 and CheckBox2 pass nullptr, so they get no Open handler and show the value from
    // their stored layout rather than the field's.
    const auto box = [&](CheckBox* check, void (EditWin::*action)(), void (EditWin::*open)()) {
        check->Action = changing(action);
        if (open != nullptr) check->Open = opening(open);
    };

    // Open fills the popup's rows and selects one; the resulting Change echoes are dropped by
    // `changing`.
    textFont()->Open = opening(&EditWin::textFont_Open);
    textFont()->Change = changing(&EditWin::textFont_Change);
    textSize()->Open = opening(&EditWin::textSize_Open);
    textSize()->Change = changing(&EditWin::textSize_Change);
    Slider1()->ValueChanged = changing(&EditWin::Slider1_ValueChanged);
    Slider1()->Open = opening(&EditWin::Slider1_Open);
    swatch(frameColor(), &EditWin::frameColor_Open, &EditWin::frameColor_ColorChanged);
    swatch(textColor(), &EditWin::textColor_Open, &EditWin::textColor_ColorChanged);
    swatch(fieldbackColor(), &EditWin::fieldbackColor_Open, &EditWin::fieldbackColor_ColorChanged);
    swatch(lineNums(), &EditWin::lineNums_Open, &EditWin::lineNums_ColorChanged);
    swatch(gutterColor(), &EditWin::gutterColor_Open, &EditWin::gutterColor_ColorChanged);
    swatch(gutterSepColor(), &EditWin::gutterSepColor_Open, &EditWin::gutterSepColor_ColorChanged);
    PushButton1()->Action = [this] { PushButton1_Action(); };
    btnSyntaxColors()->Action = [this] { btnSyntaxColors_Action(); };
    swatch(caretColor(), &EditWin::caretColor_Open, &EditWin::caretColor_ColorChanged);
    swatch(dirtyLinesColor(), &EditWin::dirtyLinesColor_Open, &EditWin::dirtyLinesColor_ColorChanged);
    box(CheckBox10(), &EditWin::CheckBox10_Action, &EditWin::CheckBox10_Open);
    swatch(textSelectionColor(), &EditWin::textSelectionColor_Open,
           &EditWin::textSelectionColor_ColorChanged);
    box(CheckBox1(), &EditWin::CheckBox1_Action, nullptr);
    box(CheckBox2(), &EditWin::CheckBox2_Action, nullptr);
    box(CheckBox3(), &EditWin::CheckBox3_Action, &EditWin::CheckBox3_Open);
    box(CheckBox4(), &EditWin::CheckBox4_Action, &EditWin::CheckBox4_Open);
    box(CheckBox5(), &EditWin::CheckBox5_Action, &EditWin::CheckBox5_Open);
    box(CheckBox6(), &EditWin::CheckBox6_Action, &EditWin::CheckBox6_Open);
    box(CheckBox7(), &EditWin::CheckBox7_Action, &EditWin::CheckBox7_Open);
    box(CheckBox8(), &EditWin::CheckBox8_Action, &EditWin::CheckBox8_Open);
    box(enableFoldings(), &EditWin::enableFoldings_Action, &EditWin::enableFoldings_Open);
    box(CheckBox9(), &EditWin::CheckBox9_Action, &EditWin::CheckBox9_Open);
    EditField4()->KeyDown = [this](const String& key) { return EditField4_KeyDown(key); };
    EditField4()->Open = opening(&EditWin::EditField4_Open);
    HighlightMatchingMode()->Open = opening(&EditWin::HighlightMatchingMode_Open);
    HighlightMatchingMode()->Change = changing(&EditWin::HighlightMatchingMode_Change);
    swatch(bracketHighlightColor(), &EditWin::bracketHighlightColor_Open,
           &EditWin::bracketHighlightColor_ColorChanged);
    EditField3()->KeyDown = [this](const String& key) { return EditField3_KeyDown(key); };
    EditField3()->Open = opening(&EditWin::EditField3_Open);
    box(CheckBox11(), &EditWin::CheckBox11_Action, &EditWin::CheckBox11_Open);

    // The controls outlive this part of the window while Qt deletes the children; clearing a
    // popup or a box then raises their events, which must reach nothing.
    std::vector<QPointer<QWidget>> controls;
    // Every control of the window is collected, not only the panel's; the casts in the deleter
    // pick out the types whose handlers are cleared.
    for (const String& name : ControlNames()) controls.emplace_back(Control(name));
    // A null pointer with a deleter: the deleter still runs when the member is released as the
    // window is destroyed, and each QPointer reads null for a control already deleted, so those
    // controls are skipped.
    mPanelHandlersDetach = std::shared_ptr<void>(nullptr, [controls](void*) {
        for (const QPointer<QWidget>& control : controls) {
            // The comma operator clears both handlers in one statement.
            if (auto* p = dynamic_cast<PopupMenu*>(control.data())) p->Open = nullptr, p->Change = nullptr;
            if (auto* s = dynamic_cast<Slider*>(control.data())) s->Open = nullptr, s->ValueChanged = nullptr;
            if (auto* c = dynamic_cast<ColorPicker*>(control.data()))
                c->Open = nullptr, c->ColorChanged = nullptr;
            if (auto* b = dynamic_cast<PushButton*>(control.data())) b->Action = nullptr;
            if (auto* b = dynamic_cast<CheckBox*>(control.data())) b->Open = nullptr, b->Action = nullptr;
            if (auto* t = dynamic_cast<TextField*>(control.data())) t->Open = nullptr, t->KeyDown = nullptr;
        }
    });
}

// ---- Font and size ----------------------------------------------------------------------------

void EditWin::textFont_Open() {
    PopupMenu* popup = textFont();
    const String current = TestField()->TextFont();
    // The two fixed rows come first, so font i sits at row i + 2; for example a matching font at
    // index 3 selects row 5.
    popup->AddRow(U"System");
    popup->AddRow(U"SmallSystem");
    // Cleared so that the check after the loop can tell whether any family matched the field's
    // font.
    popup->setListIndex(-1);
    for (int i = 0; i < FontCount(); ++i) {
        const String name = Font(i);
        popup->AddRow(name);
        // No break: when several families match, the last one is shown.
        if (EqualsIgnoreCase(name, current)) popup->setListIndex(i + 2);
        Thread::YieldPoint();
    }
    // When no family matches, row 1, "SmallSystem", is shown.
    if (popup->ListIndex() < 0) popup->setListIndex(1);
}

void EditWin::textFont_Change() {
    // The line-number gutter is given the same font as the text, so the two always change
    // together.
    TestField()->setTextFont(textFont()->Text());
    TestField()->setLineNumbersTextFont(textFont()->Text());
}

void EditWin::textSize_Open() {
    PopupMenu* popup = textSize();
    const String current = Str(TestField()->TextSize());
    // Row text is compared exactly with the size written as a number, so a size of 12 matches the
    // row "12"; when no row matches, the selection is left as stored.
    for (int row = 0; row < popup->ListCount(); ++row) {
        if (popup->List(row) == current) {
            popup->setListIndex(row);
            break;
        }
        Thread::YieldPoint();
    }
}

void EditWin::textSize_Change() {
    // The popup's text goes through IntegerOf, and text and line numbers get the same size.
    TestField()->setTextSize(IntegerOf(textSize()->Text()));
    TestField()->setLineNumbersTextSize(IntegerOf(textSize()->Text()));
}

// ---- Left margin ------------------------------------------------------------------------------

void EditWin::Slider1_Open() {
    // Setting the value raises ValueChanged, which `changing` drops here, so the label below is
    // updated only when the user moves the slider.
    Slider1()->setValue(TestField()->LeftMarginOffset());
}

void EditWin::Slider1_ValueChanged() {
    TestField()->setLeftMarginOffset(Slider1()->Value());
    // A value of 8, for example, shows "Left Margin: 8px".
    StaticText1()->setText(U"Left Margin: " + Str(Slider1()->Value()) + U"px");
}

// ---- Colour swatches --------------------------------------------------------------------------

// clang-format off
void EditWin::frameColor_Open() { frameColor()->SelectedColor = TestField()->BorderColor(); }
// Each pair copies one field colour into its swatch on open and back on change; the bracket colour
// is a public member of the field, written directly instead of through a setter.
void EditWin::frameColor_ColorChanged() { TestField()->setBorderColor(frameColor()->SelectedColor); }
void EditWin::textColor_Open() { textColor()->SelectedColor = TestField()->TextColor(); }
void EditWin::textColor_ColorChanged() { TestField()->setTextColor(textColor()->SelectedColor); }
void EditWin::fieldbackColor_Open() { fieldbackColor()->SelectedColor = TestField()->BackColor(); }
void EditWin::fieldbackColor_ColorChanged() { TestField()->setBackColor(fieldbackColor()->SelectedColor); }
void EditWin::lineNums_Open() { lineNums()->SelectedColor = TestField()->LineNumbersColor(); }
void EditWin::lineNums_ColorChanged() { TestField()->setLineNumbersColor(lineNums()->SelectedColor); }
void EditWin::gutterColor_Open() { gutterColor()->SelectedColor = TestField()->GutterBackgroundColor(); }
void EditWin::gutterColor_ColorChanged() { TestField()->setGutterBackgroundColor(gutterColor()->SelectedColor); }
void EditWin::gutterSepColor_Open() { gutterSepColor()->SelectedColor = TestField()->GutterSeparationLineColor(); }
void EditWin::gutterSepColor_ColorChanged() { TestField()->setGutterSeparationLineColor(gutterSepColor()->SelectedColor); }
void EditWin::caretColor_Open() { caretColor()->SelectedColor = TestField()->CaretColor(); }
void EditWin::caretColor_ColorChanged() { TestField()->setCaretColor(caretColor()->SelectedColor); }
void EditWin::dirtyLinesColor_Open() { dirtyLinesColor()->SelectedColor = TestField()->DirtyLinesColor(); }
void EditWin::dirtyLinesColor_ColorChanged() { TestField()->setDirtyLinesColor(dirtyLinesColor()->SelectedColor); }
void EditWin::textSelectionColor_Open() { textSelectionColor()->SelectedColor = TestField()->TextSelectionColor(); }
void EditWin::bracketHighlightColor_Open() { bracketHighlightColor()->SelectedColor = TestField()->BracketHighlightColor; }
void EditWin::bracketHighlightColor_ColorChanged() { TestField()->BracketHighlightColor = bracketHighlightColor()->SelectedColor; }
// clang-format on

void EditWin::textSelectionColor_ColorChanged() {
    ColorPicker* swatch = textSelectionColor();
    // The field's stored colour is read back after setting, since for black it may differ from the
    // one the user picked.
    TestField()->setTextSelectionColor(swatch->SelectedColor);
    // The field keeps the system's highlight colour for black; the swatch shows what it kept.
    if (swatch->SelectedColor == Color(0x000000)) {
        swatch->SelectedColor = TestField()->TextSelectionColor();
        // Redraws the swatch so that it shows the colour read back from the field.
        swatch->Refresh(false);
    }
}

// ---- Check boxes ------------------------------------------------------------------------------

// clang-format off
void EditWin::CheckBox1_Action() { TestField()->setDisplayLineNumbers(CheckBox1()->Value()); }
// Autocomplete is switched through a public member, with no Open handler to show its current
// value.
void EditWin::CheckBox2_Action() { TestField()->EnableAutocomplete = CheckBox2()->Value(); }
void EditWin::CheckBox3_Open() { CheckBox3()->setValue(TestField()->Border()); }
void EditWin::CheckBox3_Action() { TestField()->setBorder(CheckBox3()->Value()); }
void EditWin::CheckBox4_Open() { CheckBox4()->setValue(TestField()->DisplayInvisibleCharacters()); }
void EditWin::CheckBox4_Action() { TestField()->setDisplayInvisibleCharacters(CheckBox4()->Value()); }
void EditWin::CheckBox5_Open() { CheckBox5()->setValue(TestField()->HighlightMatchingBrackets); }
void EditWin::CheckBox6_Open() { CheckBox6()->setValue(TestField()->AutoIndentNewLines); }
void EditWin::CheckBox6_Action() { TestField()->AutoIndentNewLines = CheckBox6()->Value(); }
void EditWin::CheckBox7_Open() { CheckBox7()->setValue(TestField()->AutoCloseBrackets); }
void EditWin::CheckBox7_Action() { TestField()->AutoCloseBrackets = CheckBox7()->Value(); }
void EditWin::CheckBox8_Open() { CheckBox8()->setValue(TestField()->ThickInsertionPoint()); }
void EditWin::CheckBox8_Action() { TestField()->setThickInsertionPoint(CheckBox8()->Value()); }
void EditWin::enableFoldings_Open() { enableFoldings()->setValue(TestField()->EnableLineFoldings()); }
void EditWin::enableFoldings_Action() { TestField()->setEnableLineFoldings(enableFoldings()->Value()); }
void EditWin::CheckBox9_Open() { CheckBox9()->setValue(TestField()->DisplayRightMarginMarker()); }
void EditWin::CheckBox10_Open() { CheckBox10()->setValue(TestField()->DisplayDirtyLines()); }
void EditWin::CheckBox10_Action() { TestField()->setDisplayDirtyLines(CheckBox10()->Value()); }
void EditWin::CheckBox11_Open() { CheckBox11()->setValue(TestField()->AutocompleteAppliesStandardCase); }
void EditWin::CheckBox11_Action() { TestField()->AutocompleteAppliesStandardCase = CheckBox11()->Value(); }
// clang-format on

void EditWin::CheckBox5_Action() {
    TestField()->HighlightMatchingBrackets = CheckBox5()->Value();
    // The mode popup is usable only while bracket highlighting is on; since the Open's echo is
    // dropped, this happens on the user's clicks, not when the window opens.
    HighlightMatchingMode()->setEnabled(CheckBox5()->Value());
}

void EditWin::CheckBox9_Action() {
    TestField()->setDisplayRightMarginMarker(CheckBox9()->Value());
    // The right-margin box is enabled only while the marker is shown.
    EditField4()->setEnabled(CheckBox9()->Value());
}

// ---- Bracket mode -----------------------------------------------------------------------------

void EditWin::HighlightMatchingMode_Open() {
    // The row index is the field's mode number, so the popup's rows must stay in the modes' order.
    HighlightMatchingMode()->setListIndex(TestField()->HighlightMatchingBracketsMode);
}

void EditWin::HighlightMatchingMode_Change() {
    const int mode = HighlightMatchingMode()->ListIndex();
    // The colour swatch is shown only for mode 1; every other mode hides it.
    bracketHighlightColor()->setVisible(mode == 1);
    TestField()->HighlightMatchingBracketsMode = mode;
}

// ---- Numeric boxes ----------------------------------------------------------------------------

void EditWin::EditField3_Open() {
    EditField3()->setText(Str(TestField()->TabWidth()));
}

bool EditWin::EditField3_KeyDown(const String& key) {
    // The width is applied only on Return, so partial typing such as "1" on the way to "12" never
    // reaches the field; "4.5" gives 4.
    if (key == U"\r") TestField()->setTabWidth(IntegerOf(EditField3()->Text()));
    // False lets the box still receive the key.
    return false;
}

void EditWin::EditField4_Open() {
    // Shows the field's right margin in pixels, the same value a confirmed page setup moves to the
    // page width.
    EditField4()->setText(Str(TestField()->RightMarginAtPixel()));
}

bool EditWin::EditField4_KeyDown(const String& key) {
    // Like the tab width, the margin is applied only on Return.
    if (key == U"\r") TestField()->setRightMarginAtPixel(IntegerOf(EditField4()->Text()));
    return false;
}

// ---- Buttons ----------------------------------------------------------------------------------

void EditWin::PushButton1_Action() {
    ScriptEditField* field = TestField();
    // Toggles the icon of the field's first line: an icon already there is removed, otherwise the
    // marker image is set.
    if (field->LineIcon(0) != nullptr)
        field->setLineIcon(0, nullptr);
    else
        field->setLineIcon(0, markerdata());
}

void EditWin::btnSyntaxColors_Action() {
    // The window deletes itself once closed; it is not kept.
    auto* colors = new SyntaxColors();
    // Watched because showing the colours window can run the event loop, during which this window
    // may be deleted.
    const QPointer<EditWin> self(this);
    // The window is given the field's current definition; the button is enabled only when a script
    // definition exists, as the window's Open sets it.
    const bool changed = colors->show(TestField()->SyntaxDefinition());
    // The field is highlighted again only when the colours changed and this window still exists.
    if (changed && self) TestField()->ReHighlight();
}
