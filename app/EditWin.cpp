// EditWin.cpp — the main window's stored layout: window settings, then every control in creation
// order with its frame, locks and settings, applied one by one before any handler is attached.
#include "app/EditWin.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/SampleScript.h"
#include "app/TestToolbar.h"
#include "platform/ControlFont.h"
#include "platform/Exceptions.h"

namespace {

using Locks = Window::Locks;
// Each constant is a set of four edge locks handed to AddControl, named for the edges it sets;
// kLeftTop is the default in Make and in the panel helpers, so a control given no locks gets that
// set.
constexpr Locks kLeftTop{true, true, false, false};
constexpr Locks kAllEdges{true, true, true, true};
constexpr Locks kTopRightBottom{false, true, true, true};
constexpr Locks kLeftRightBottom{true, false, true, true};
constexpr Locks kLeftRight{true, false, true, false};
constexpr Locks kBottom{false, false, false, true};
constexpr Locks kRight{false, false, true, false};

/// The caption the layout gives a group box it has not named.
constexpr const char32_t* kUnnamed = U"名称未設定";

// Creates the control with new and registers it under `name` with its frame and locks in one step,
// then returns it typed so the caller can apply the stored settings at once; the name given here
// is the one Named and the accessors look up later.
template <class T> T* Make(Window& w, StringView name, QRect frame, Locks locks = kLeftTop) {
    auto* control = new T();
    w.AddControl(name, control, frame, locks);
    return control;
}

// Looks a control up by name and type on every call, through NonNil, and caches nothing, so each
// accessor at the end of the file depends on CreateControls having registered that exact name with
// that class.
template <class T> T* Named(const Window& w, StringView name) {
    return NonNil(w.ControlAs<T>(name));
}

// Shared by both scroll bars: minimum, maximum and value all 0 give a bar with no range when it is
// made; line step 1 and page step 20 are the stored settings.
void ScrollBarSettings(ScrollBar& bar) {
    bar.setMinimum(0);
    bar.setMaximum(0);
    bar.setValue(0);
    bar.setLineStep(1);
    bar.setPageStep(20);
    bar.setLiveScroll(true);
    bar.setAcceptFocus(true);
}

/// A label of the option panel: right-aligned unless said otherwise, in the panel's small font.
Label* PanelLabel(Window& w, StringView name, QRect frame, StringView text, int align = 2,
                  Locks locks = kLeftTop) {
    auto* label = Make<Label>(w, name, frame, locks);
    label->setFont(ControlFont(U"SmallSystem", 0));
    label->setText(text);
    label->setTextAlign(align);
    return label;
}

ColorPicker* PanelSwatch(Window& w, StringView name, QRect frame, Locks locks = kLeftTop) {
    auto* swatch = Make<ColorPicker>(w, name, frame, locks);
    // Every swatch starts at Color(0x000000) whatever the field was given in
    // ApplyTestFieldSettings, for instance its back color 0xFFFFFF.
    swatch->SelectedColor = Color(0x000000);
    return swatch;
}

CheckBox* PanelCheckBox(Window& w, StringView name, QRect frame, StringView caption, bool value,
                        Locks locks = kLeftTop) {
    auto* box = Make<CheckBox>(w, name, frame, locks);
    box->setFont(ControlFont(U"SmallSystem", 0));
    box->setCaption(caption);
    // `value` is the box's initial state, set after the caption; CheckBox10 "Dirty Lines?" starts
    // true, as the field starts with setDisplayDirtyLines(true).
    box->setValue(value);
    return box;
}

TextField* PanelNumberBox(Window& w, StringView name, QRect frame, StringView mask, Locks locks = kLeftTop) {
    auto* box = Make<TextField>(w, name, frame, locks);
    box->setFont(ControlFont(U"SmallSystem", 0));
    // The mask string is passed on unchanged: EditField4 gets "###" and EditField3 "##".
    box->setMask(mask);
    box->setBorder(true);
    return box;
}

} // namespace

// Order matters: Layout gives the window its menu bar and its 659 by 600 size before any control
// is placed, CreateControls then registers every named control, and only after that are the menu
// handlers and the event handlers attached.
EditWin::EditWin() {
    Layout();
    CreateControls();
    AddMenuHandlers();
    // Only now, so that the stored settings applied above raise nothing in the window.
    AttachTestFieldHandlers();
    AttachOptionPanelHandlers();
    AttachToolbarHandlers();
}

// The timer is held by a unique_ptr, so the default destructor frees it.
EditWin::~EditWin() = default;

void EditWin::Layout() {
    setMenuBar(MenuBar1::Instance());
    // The size matches the stored frames: the vertical bar at x 643 plus width 16 ends at 659, and
    // the horizontal bar at y 584 plus height 16 ends at 600.
    setSize(659, 600);
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setTitle(U"ZUTA Script Editor");
    setResizeable(true);
}

// Two halves called in order; together they create the controls in the stored creation order, with
// _CreateControls1 going on where _CreateControls0 stops.
void EditWin::CreateControls() {
    _CreateControls0();
    _CreateControls1();
}

void EditWin::_CreateControls0() {
    // Frames are QRect(left, top, width, height): this bar runs down the right edge from y 0 to
    // 584, where the horizontal bar begins.
    ScrollBarSettings(*Make<ScrollBar>(*this, U"verticalSB", {643, 0, 16, 584}, kTopRightBottom));
    setTabIndex(U"verticalSB", 0);
    // Starts at x 96 because the Go to label (0 to 40) and its field (46 to 96) fill the
    // bottom-left corner; 96 + 547 = 643 meets the vertical bar.
    ScrollBarSettings(*Make<ScrollBar>(*this, U"horizontalSB", {96, 584, 547, 16}, kLeftRightBottom));
    setTabIndex(U"horizontalSB", 1);

    // Sits below the 16-pixel fieldInfo strip: 16 + 568 = 584, the top of the horizontal bar, and
    // its width of 643 stops at the vertical bar.
    auto* field = Make<ScriptEditField>(*this, U"TestField", {0, 16, 643, 568}, kAllEdges);
    setTabIndex(U"TestField", 0);
    // The stored settings, the sample text among them, come first and then the field's Edit-menu
    // handlers; both run before the constructor attaches the field's event handlers.
    ApplyTestFieldSettings(*field);
    RegisterTestFieldMenuHandlers(*field);

    // A 16-pixel strip across the top, above the field, that takes neither focus nor tabs.
    auto* info = Make<EditFieldControls>(*this, U"fieldInfo", {0, 0, 643, 16}, kLeftRight);
    setTabIndex(U"fieldInfo", 44);
    info->setAcceptFocus(false);
    info->setAcceptTabs(false);
    info->setEraseBackground(true);
    info->setDoubleBuffer(false);

    // The option panel: its frame ends at -95, above the content area, so none of it is seen.
    auto* panel = Make<GroupBox>(*this, U"GroupBox1", {55, -412, 894, 317});
    setTabIndex(U"GroupBox1", 53);
    // The layout gives this box no name of its own, so it gets the shared kUnnamed caption.
    panel->setCaption(kUnnamed);
    panel->setFont(ControlFont(U"System", 0));

    PanelLabel(*this, U"StaticText2", {71, -371, 38, 20}, U"Font:");
    Make<PopupMenu>(*this, U"textFont", {121, -371, 137, 20})->setFont(ControlFont(U"SmallSystem", 0));
    PanelLabel(*this, U"StaticText3", {270, -371, 30, 20}, U"Size:");
    auto* size = Make<PopupMenu>(*this, U"textSize", {312, -371, 52, 20});
    size->setFont(ControlFont(U"SmallSystem", 0));
    // The rows are the stored size choices; index 0 selects the "0" row, the same size 0 that
    // ApplyTestFieldSettings gives the field.
    for (const char32_t* row : {U"0", U"8", U"9", U"10", U"11", U"12", U"13", U"14", U"16", U"18", U"20",
                                U"24", U"30", U"36", U"72"})
        size->AddRow(row);
    size->setListIndex(0);

    // Range 0 to 100, starting at 0; its label StaticText1 is created just after it, at x 280 on
    // nearly the same row.
    auto* slider = Make<Slider>(*this, U"Slider1", {71, -145, 196, 20});
    slider->setMinimum(0);
    slider->setMaximum(100);
    slider->setValue(0);
    slider->setLineStep(1);
    slider->setPageStep(20);
    slider->setLiveScroll(true);
    PanelLabel(*this, U"StaticText1", {280, -147, 104, 20}, U"Left Margin: 4px", 0);
    PanelLabel(*this, U"StaticText5", {153, -307, 187, 29},
               U"Default Text Color:\n(no syntax, new lines only)")
        ->setMultiline(true);
    // Panel controls pair up by their y coordinate rather than by creation order: at -307
    // StaticText6 (x 71) labels frameColor (x 172), and StaticText5 (x 153 to 340) labels
    // textColor (x 344); each row sits 32 pixels below the one before.
    PanelSwatch(*this, U"frameColor", {172, -307, 20, 20});
    PanelSwatch(*this, U"textColor", {344, -307, 20, 20});
    PanelLabel(*this, U"StaticText6", {71, -307, 96, 20}, U"Border Color: ");
    PanelSwatch(*this, U"fieldbackColor", {172, -275, 20, 20});
    PanelLabel(*this, U"StaticText7", {71, -275, 96, 20}, U"Back Color: ");
    PanelSwatch(*this, U"lineNums", {344, -275, 20, 20});
    PanelLabel(*this, U"StaticText8", {219, -275, 121, 20}, U"Line Numbers Color:");
    PanelLabel(*this, U"StaticText9", {71, -243, 96, 20}, U"Caret Color: ");
    PanelSwatch(*this, U"gutterColor", {344, -243, 20, 20});
    PanelSwatch(*this, U"gutterSepColor", {344, -211, 20, 20});
    PanelLabel(*this, U"StaticText11", {199, -211, 141, 20}, U"Gutter Separation Color:");

    auto* lineIcon = Make<PushButton>(*this, U"PushButton1", {71, -177, 121, 20});
    lineIcon->setFont(ControlFont(U"SmallSystem", 0));
    lineIcon->setCaption(U"Add LineIcon(0)");
    auto* colors = Make<PushButton>(*this, U"btnSyntaxColors", {284, -339, 80, 20});
    colors->setFont(ControlFont(U"SmallSystem", 0));
    colors->setCaption(U"Colors");

    // Created late, but it belongs to row -243 with gutterColor at x 344; caretColor at x 172 on
    // the same row belongs to StaticText9.
    PanelLabel(*this, U"StaticText10", {219, -243, 121, 20}, U"Gutter Back Color:");
    PanelSwatch(*this, U"caretColor", {172, -243, 20, 20});
    PanelSwatch(*this, U"dirtyLinesColor", {172, -211, 20, 20});
    PanelCheckBox(*this, U"CheckBox10", {71, -211, 96, 20}, U"Dirty Lines?", true);
    PanelSwatch(*this, U"textSelectionColor", {344, -179, 20, 20});
}

void EditWin::_CreateControls1() {
    PanelLabel(*this, U"StaticText15", {199, -179, 141, 20}, U"Text Selection Color");
    // From here on the right-hand column at x 462 and x 646 uses kRight, while the left part of
    // the panel keeps the kLeftTop default.
    PanelCheckBox(*this, U"CheckBox1", {462, -309, 181, 20}, U"Display Line Numbers", true, kRight);
    PanelCheckBox(*this, U"CheckBox2", {646, -309, 142, 20}, U"Enable autocomplete", true, kRight);
    PanelCheckBox(*this, U"CheckBox3", {462, -190, 181, 20}, U"Border", true, kRight);
    PanelCheckBox(*this, U"CheckBox4", {462, -239, 181, 20}, U"Display Invisible Chars", false, kRight);
    PanelCheckBox(*this, U"CheckBox5", {462, -286, 181, 20}, U"Highlight matching brackets", false, kRight);
    PanelCheckBox(*this, U"CheckBox6", {646, -190, 142, 20}, U"Autoindent new lines", false, kRight);
    PanelCheckBox(*this, U"CheckBox7", {462, -262, 181, 20}, U"Automatically close brackets", false, kRight);
    PanelCheckBox(*this, U"CheckBox8", {646, -262, 142, 20}, U"Thick Insertion Point", false, kRight);
    PanelCheckBox(*this, U"enableFoldings", {646, -239, 142, 20}, U"Enable Line Foldings", false, kRight);
    PanelCheckBox(*this, U"CheckBox9", {462, -215, 181, 20}, U"Display Right Margin Line at:", false, kRight);
    // Sits beside CheckBox9 on row -215, with StaticText14 following it at x 688.
    PanelNumberBox(*this, U"EditField4", {646, -215, 38, 22}, U"###", kRight);
    PanelLabel(*this, U"StaticText14", {688, -215, 100, 20}, U"px (0 for default)", 0, kRight);

    // Two rows; index 0 is selected, and the field is given HighlightMatchingBracketsMode 0.
    auto* mode = Make<PopupMenu>(*this, U"HighlightMatchingMode", {646, -286, 85, 20}, kRight);
    mode->setFont(ControlFont(U"SmallSystem", 0));
    mode->AddRow(U"Circle");
    mode->AddRow(U"Highlight");
    mode->setListIndex(0);
    // Created but hidden from the start.
    PanelSwatch(*this, U"bracketHighlightColor", {735, -286, 20, 20}, kRight)->setVisible(false);

    // Unlike the checkboxes above, EditField3, StaticText13 and CheckBox11 keep the kLeftTop
    // default.
    PanelNumberBox(*this, U"EditField3", {648, -158, 28, 22}, U"##");
    PanelLabel(*this, U"StaticText13", {567, -158, 69, 20}, U"Tab Spaces:");
    PanelCheckBox(*this, U"CheckBox11", {455, -124, 181, 20}, U"Apply standard case", true);

    // A single heading, column 0, titled Bookmarks; the list spans x 811 to 901.
    auto* marks = Make<Listbox>(*this, U"bookmarks", {811, -307, 90, 160});
    marks->setFont(ControlFont(U"SmallSystem", 0));
    marks->setHasHeading(true);
    marks->setHeading(0, U"Bookmarks");

    // It lies outside the panel's frame, at x 46 to 96 on the bottom row, and is locked only to
    // the bottom edge; the mask "####" is passed as it stands and setLimitText(0) is the stored
    // value.
    auto* goTo = Make<TextField>(*this, U"EditField2", {46, 584, 50, 16}, kBottom);
    setTabIndex(U"EditField2", 56);
    goTo->setMask(U"####");
    goTo->setFont(ControlFont(U"SmallSystem", 10));
    goTo->setBorder(true);
    goTo->setTextColor(Color(0x000000));
    goTo->setBackColor(Color(0xFFFFFF));
    goTo->setAlignment(0);
    goTo->setLimitText(0);
    goTo->setAcceptTabs(false);
    goTo->setReadOnly(false);
    goTo->setPassword(false);

    // The Go to caption fills x 0 to 40 and y 586 to 600, so it ends at the window's bottom edge.
    auto* goToLabel = Make<Label>(*this, U"StaticText4", {0, 586, 40, 14}, kBottom);
    setTabIndex(U"StaticText4", 57);
    goToLabel->setText(U"Go to:");
    goToLabel->setTextAlign(2);
    goToLabel->setFont(ControlFont(U"SmallSystem", 10));
    goToLabel->setTextColor(Color(0x000000));
    goToLabel->setMultiline(false);
    goToLabel->setSelectable(false);
    goToLabel->setTransparent(false);

    // Registered under "ttb", the name the ttb() accessor looks up.
    AddToolbar(U"ttb", new TestToolbar());

    // Created switched off with a period of 500; App::DoOpenEditWin switches it to kModeSingle
    // once a file has been loaded into the field.
    mButtonEnableDisableTimer = std::make_unique<Timer>();
    mButtonEnableDisableTimer->setPeriod(500);
    mButtonEnableDisableTimer->setMode(Timer::kModeOff);
}

// Every new window starts with SampleScript(); App::DoOpenEditWin empties the field with setText
// and then loads the file, so an opened document replaces the sample.
void EditWin::ApplyTestFieldSettings(ScriptEditField& field) {
    field.setTextFont(U"smallSystem");
    field.setTextSize(0);
    field.setText(SampleScript());
    field.setTextColor(Color(0x000000));
    field.setTextSelectionColor(Color(0x000000));
    field.setLeftMarginOffset(4);
    field.setDisplayRightMarginMarker(false);
    field.setRightMarginAtPixel(0);
    field.setBackColor(Color(0xFFFFFF));
    field.setBorder(true);
    field.setBorderColor(Color(0x888888));
    field.setDisplayLineNumbers(true);
    field.setLineNumbersColor(Color(0x888888));
    field.setLineNumbersTextFont(U"System");
    field.setLineNumbersTextSize(9);
    field.setCaretColor(Color(0x000000));
    field.setThickInsertionPoint(true);
    field.setGutterBackgroundColor(Color(0xEEEEEE));
    field.setGutterSeparationLineColor(Color(0x888888));
    field.setDisplayDirtyLines(true);
    field.setDirtyLinesColor(Color(0xFF9999));
    field.RightScrollMargin = 150;
    field.setAcceptFocus(true);
    field.setAcceptTabs(true);
    field.EnableAutocomplete = true;
    field.AutocompleteAppliesStandardCase = true;
    field.AutoCloseBrackets = false;
    field.HighlightMatchingBrackets = true;
    field.HighlightMatchingBracketsMode = 0;
    field.BracketHighlightColor = Color(0xFFFF00);
    field.AutoIndentNewLines = true;
    field.setDisplayInvisibleCharacters(false);
    field.setEnableLineFoldings(false);
    field.ClearHighlightedRangesOnTextChange = true;
    field.HighlightBlocksOnMouseOverGutter = true;
    field.setReadOnly(false);
    field.setIgnoreRepaint(false);
}

// Each handler holds a QPointer, which Qt clears when the field is destroyed, so a handler reached
// after that answers false instead of calling into a deleted field, and EnableMenuItems then does
// nothing.
void EditWin::RegisterTestFieldMenuHandlers(ScriptEditField& field) {
    MenuHandlers& handlers = ControlHandlers(&field);
    const QPointer<ScriptEditField> f = &field;
    handlers.AddMenuHandler(U"EditSelectAll", [f] { return f && f->_EditSelectAll_Action(); });
    handlers.AddMenuHandler(U"EditCopy", [f] { return f && f->_EditCopy_Action(); });
    handlers.AddMenuHandler(U"EditClear", [f] { return f && f->_EditClear_Action(); });
    handlers.AddMenuHandler(U"EditCut", [f] { return f && f->_EditCut_Action(); });
    handlers.AddMenuHandler(U"EditPaste", [f] { return f && f->_EditPaste_Action(); });
    handlers.EnableMenuItems = [f] {
        if (f) f->Event_EnableMenuItems();
    };
}

// Hands the window to App::CloseThisWindow, which removes its Window-menu entry; when there is no
// application object, nothing is removed.
void EditWin::Event_Close() {
    if (App* app = App::Instance()) app->CloseThisWindow(this);
}

std::shared_ptr<MenuItem> EditWin::MenuBarItem(StringView name) const {
    // Nil when the window has no menu bar; otherwise the bar's item of that name, which may itself
    // be nil.
    return MenuBar() ? MenuBar()->FindItem(name) : nullptr;
}

// clang-format off
ScrollBar* EditWin::verticalSB() const { return Named<ScrollBar>(*this, U"verticalSB"); }
// Each accessor repeats the name and class given at creation and looks the control up again on
// every call.
ScrollBar* EditWin::horizontalSB() const { return Named<ScrollBar>(*this, U"horizontalSB"); }
// App::DoOpenEditWin reaches the field through this accessor to load a document.
ScriptEditField* EditWin::TestField() const { return Named<ScriptEditField>(*this, U"TestField"); }
EditFieldControls* EditWin::fieldInfo() const { return Named<EditFieldControls>(*this, U"fieldInfo"); }
GroupBox* EditWin::GroupBox1() const { return Named<GroupBox>(*this, U"GroupBox1"); }
Label* EditWin::StaticText2() const { return Named<Label>(*this, U"StaticText2"); }
PopupMenu* EditWin::textFont() const { return Named<PopupMenu>(*this, U"textFont"); }
Label* EditWin::StaticText3() const { return Named<Label>(*this, U"StaticText3"); }
PopupMenu* EditWin::textSize() const { return Named<PopupMenu>(*this, U"textSize"); }
Slider* EditWin::Slider1() const { return Named<Slider>(*this, U"Slider1"); }
Label* EditWin::StaticText1() const { return Named<Label>(*this, U"StaticText1"); }
Label* EditWin::StaticText5() const { return Named<Label>(*this, U"StaticText5"); }
ColorPicker* EditWin::frameColor() const { return Named<ColorPicker>(*this, U"frameColor"); }
ColorPicker* EditWin::textColor() const { return Named<ColorPicker>(*this, U"textColor"); }
Label* EditWin::StaticText6() const { return Named<Label>(*this, U"StaticText6"); }
ColorPicker* EditWin::fieldbackColor() const { return Named<ColorPicker>(*this, U"fieldbackColor"); }
Label* EditWin::StaticText7() const { return Named<Label>(*this, U"StaticText7"); }
ColorPicker* EditWin::lineNums() const { return Named<ColorPicker>(*this, U"lineNums"); }
Label* EditWin::StaticText8() const { return Named<Label>(*this, U"StaticText8"); }
Label* EditWin::StaticText9() const { return Named<Label>(*this, U"StaticText9"); }
ColorPicker* EditWin::gutterColor() const { return Named<ColorPicker>(*this, U"gutterColor"); }
ColorPicker* EditWin::gutterSepColor() const { return Named<ColorPicker>(*this, U"gutterSepColor"); }
Label* EditWin::StaticText11() const { return Named<Label>(*this, U"StaticText11"); }
PushButton* EditWin::PushButton1() const { return Named<PushButton>(*this, U"PushButton1"); }
PushButton* EditWin::btnSyntaxColors() const { return Named<PushButton>(*this, U"btnSyntaxColors"); }
Label* EditWin::StaticText10() const { return Named<Label>(*this, U"StaticText10"); }
ColorPicker* EditWin::caretColor() const { return Named<ColorPicker>(*this, U"caretColor"); }
ColorPicker* EditWin::dirtyLinesColor() const { return Named<ColorPicker>(*this, U"dirtyLinesColor"); }
CheckBox* EditWin::CheckBox10() const { return Named<CheckBox>(*this, U"CheckBox10"); }
ColorPicker* EditWin::textSelectionColor() const { return Named<ColorPicker>(*this, U"textSelectionColor"); }
Label* EditWin::StaticText15() const { return Named<Label>(*this, U"StaticText15"); }
CheckBox* EditWin::CheckBox1() const { return Named<CheckBox>(*this, U"CheckBox1"); }
CheckBox* EditWin::CheckBox2() const { return Named<CheckBox>(*this, U"CheckBox2"); }
CheckBox* EditWin::CheckBox3() const { return Named<CheckBox>(*this, U"CheckBox3"); }
CheckBox* EditWin::CheckBox4() const { return Named<CheckBox>(*this, U"CheckBox4"); }
CheckBox* EditWin::CheckBox5() const { return Named<CheckBox>(*this, U"CheckBox5"); }
CheckBox* EditWin::CheckBox6() const { return Named<CheckBox>(*this, U"CheckBox6"); }
CheckBox* EditWin::CheckBox7() const { return Named<CheckBox>(*this, U"CheckBox7"); }
CheckBox* EditWin::CheckBox8() const { return Named<CheckBox>(*this, U"CheckBox8"); }
CheckBox* EditWin::enableFoldings() const { return Named<CheckBox>(*this, U"enableFoldings"); }
CheckBox* EditWin::CheckBox9() const { return Named<CheckBox>(*this, U"CheckBox9"); }
TextField* EditWin::EditField4() const { return Named<TextField>(*this, U"EditField4"); }
Label* EditWin::StaticText14() const { return Named<Label>(*this, U"StaticText14"); }
PopupMenu* EditWin::HighlightMatchingMode() const { return Named<PopupMenu>(*this, U"HighlightMatchingMode"); }
ColorPicker* EditWin::bracketHighlightColor() const { return Named<ColorPicker>(*this, U"bracketHighlightColor"); }
TextField* EditWin::EditField3() const { return Named<TextField>(*this, U"EditField3"); }
Label* EditWin::StaticText13() const { return Named<Label>(*this, U"StaticText13"); }
CheckBox* EditWin::CheckBox11() const { return Named<CheckBox>(*this, U"CheckBox11"); }
Listbox* EditWin::bookmarks() const { return Named<Listbox>(*this, U"bookmarks"); }
TextField* EditWin::EditField2() const { return Named<TextField>(*this, U"EditField2"); }
Label* EditWin::StaticText4() const { return Named<Label>(*this, U"StaticText4"); }
TestToolbar* EditWin::ttb() const { return Named<TestToolbar>(*this, U"ttb"); }
// Not a lookup: it returns the timer the window owns, which is valid while the window lives and is
// set from _CreateControls1 onward.
Timer* EditWin::ButtonEnableDisableTimer() const { return mButtonEnableDisableTimer.get(); }
// clang-format on
