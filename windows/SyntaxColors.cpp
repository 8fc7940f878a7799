// SyntaxColors.cpp — the syntax-colours window: its stored layout, the tree of contexts and the
// handlers that write each confirmed colour and toggled style into the context at once.
#include "windows/SyntaxColors.h"

#include "platform/ControlFont.h"
#include "platform/Exceptions.h"
#include "platform/GetSaveFolderItem.h"
#include "platform/Graphics.h"
#include "platform/MessageDialog.h"
#include "platform/ScreenSpace.h"
#include "platform/SelectColor.h"
#include "platform/Thread.h"

#include <algorithm>
#include <any>
#include <cmath>

namespace {
using Locks = Window::Locks;
// The list is locked to every edge and the buttons only to the bottom, so when FitHeight changes
// the height the buttons follow the list's lower edge.
constexpr Locks kAllEdges{true, true, true, true};
constexpr Locks kBottom{false, false, false, true};

// These indices must match the heading order set below.
constexpr int kColumnName = 0;
constexpr int kColumnColor = 1;
constexpr int kColumnBack = 2;
constexpr int kColumnBold = 3;
constexpr int kColumnItalic = 4;
constexpr int kColumnUnderline = 5;
/// The window is this much taller than its list: the strip that holds the buttons.
constexpr int kButtonStrip = 52;
constexpr int kSwatchSize = 20;

template <class T> T* Named(const Window& w, StringView name) {
    // NonNil stands between the lookup and the caller, so a control missing by name is never
    // handed back as nil.
    return NonNil(w.ControlAs<T>(name));
}
} // namespace

SyntaxColors::SyntaxColors() {
    Layout();
    CreateControls();
}

SyntaxColors::~SyntaxColors() {
    // Qt deletes the controls after this part of the window is gone; their events must not
    // reach it meanwhile.
    if (auto* list = ControlAs<Listbox>(U"definitionColors")) {
        list->ExpandRow = nullptr;
        list->CollapseRow = nullptr;
        list->CellBackgroundPaint = nullptr;
        list->CellClick = nullptr;
        list->CellAction = nullptr;
    }
}

void SyntaxColors::Layout() {
    // The window takes the current menu bar when there is one.
    if (const auto bar = MenuBar::Current()) setMenuBar(bar);
    setTitle(U"Untitled");
    setSize(278, 300);
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    // Only FitHeight changes the size, through setSize, and it changes only the height.
    setResizeable(false);
    // Modal: minimised or maximised, it would hide behind or cover the windows that wait for it.
    setMinimizeButton(false);
    setMaximizeButton(false);
}

void SyntaxColors::CreateControls() {
    _CreateControls0();
}

void SyntaxColors::_CreateControls0() {
    auto* list = new Listbox();
    // The 248-pixel list height is the window's 300 less the 52-pixel button strip.
    AddControl(U"definitionColors", list, {0, 0, 278, 248}, kAllEdges);
    list->setHierarchical(true);
    list->setColumnCount(6);
    int column = 0;
    for (const char32_t* heading : {U"Context Name", U"Color", U"Back", U"B", U"I", U"U"})
        list->setHeading(column++, heading);
    list->setHasHeading(true);
    // The name column takes what the others leave: 278 − 152 = 126 pixels before any scroll bar.
    list->setColumnWidths(U"*,40,40,24,24,24");
    // FitHeight sizes the window from this 24-pixel row height, and it also frames the 20-pixel
    // swatch drawn at y 2.
    list->setDefaultRowHeight(24);
    list->setFont(ControlFont(U"SmallSystem", 0));
    // The list scrolls only once the window has reached the screen's height.
    list->setScrollBarVertical(true);
    list->setScrollBarHorizontal(false);
    setTabIndex(U"definitionColors", 0);

    auto* ok = new PushButton();
    AddControl(U"btnOk", ok, {145, 260, 80, 20}, kBottom);
    ok->setCaption(U"Ok");
    ok->setFont(ControlFont(U"SmallSystem", 0));
    setTabIndex(U"btnOk", 1);

    mSizeTimer = std::make_unique<Timer>();
    // The 5 ms period is a single shot started on collapse, so the resize runs after the collapse
    // handler has returned.
    mSizeTimer->setPeriod(5);
    mSizeTimer->setMode(Timer::kModeOff);

    auto* save = new PushButton();
    AddControl(U"btnSave", save, {53, 260, 80, 20}, kBottom);
    save->setCaption(U"Save XML");
    save->setFont(ControlFont(U"SmallSystem", 0));
    setTabIndex(U"btnSave", 3);

    // The style columns become check boxes only once the list opens, in definitionColors_Open.
    list->Open = [this] { definitionColors_Open(); };
    list->ExpandRow = [this](int row) { definitionColors_ExpandRow(row); };
    list->CellBackgroundPaint = [this](::Graphics& g, int row, int column) {
        return definitionColors_CellBackgroundPaint(g, row, column);
    };
    list->CellAction = [this](int row, int column) { definitionColors_CellAction(row, column); };
    list->CellClick = [this](int row, int column, int x, int y) {
        return definitionColors_CellClick(row, column, x, y);
    };
    list->CollapseRow = [this](int row) { definitionColors_CollapseRow(row); };
    ok->Action = [this] { btnOk_Action(); };
    mSizeTimer->Action = [this] { sizeTimer_Action(); };
    save->Action = [this] { btnSave_Action(); };
}

// clang-format off
Listbox* SyntaxColors::definitionColors() const { return Named<Listbox>(*this, U"definitionColors"); }
PushButton* SyntaxColors::btnOk() const { return Named<PushButton>(*this, U"btnOk"); }
Timer* SyntaxColors::sizeTimer() const { return mSizeTimer.get(); }
PushButton* SyntaxColors::btnSave() const { return Named<PushButton>(*this, U"btnSave"); }
// clang-format on

bool SyntaxColors::show(const std::shared_ptr<HighlightDefinition>& def) {
    // The definition is stored before filling, and showDefinition's NonNil raises on a nil one.
    definition = def;
    try {
        showDefinition();
    } catch (...) {
        deleteLater(); // the window will not run, so nothing else would discard it
        throw;
    }
    setTitle(definition->Name());
    // The modal run blocks until Close, so the returned result includes every change made
    // meanwhile.
    ShowModal();
    return result;
}

void SyntaxColors::showDefinition() {
    ShowContexts(NonNil(definition)->Contexts(), true);
}

void SyntaxColors::ShowContexts(const std::vector<HighlightDefinition::ContextPtr>& contexts, bool top) {
    Listbox* list = definitionColors();
    for (const auto& context : contexts) {
        if (!context) throw NilObjectException();
        // Placeholders are listed only at the top level.
        if (context->isPlaceholder && !top) continue;
        const auto sub = context->Contexts();
        // A context becomes a folder when its first subcontext is not a placeholder, and a nil
        // first one counts as not a placeholder; otherwise it becomes a plain row.
        if (!sub.empty() && !(sub.front() && sub.front()->isPlaceholder))
            list->AddFolder(context->Name());
        else
            list->AddRow(context->Name());
        // LastIndex is the row just added, which may sit inside a folder being expanded.
        const int row = list->LastIndex();
        // The tag in the name column is how ContextAt maps a row back to its context.
        list->setCellTag(row, kColumnName, context);
        list->setCellCheck(row, kColumnBold, context->Bold());
        list->setCellCheck(row, kColumnItalic, context->Italic());
        list->setCellCheck(row, kColumnUnderline, context->Underline());
        // Expanding a folder raises ExpandRow, which lists its children through ShowContexts with
        // top false, so the whole tree opens depth first.
        list->setExpanded(row, true);
        Thread::YieldPoint();
    }
    // This runs at every level of the recursion, and the outermost call, made last, sets the final
    // height.
    FitHeight();
}

void SyntaxColors::Event_Open() {
    FitHeight();
}

void SyntaxColors::FitHeight() {
    const Listbox* list = definitionColors();
    // For example, 10 rows give (10 + 1) × 24 + 52 = 316 pixels.
    const int wanted = (list->ListCount() + 1) * list->DefaultRowHeight() + kButtonStrip;
    // The cap is the available content height, but never below 64, the minimum size.
    setSize(Width(), std::min(wanted, std::max(AvailableContentHeight(*this), 64)));
}

HighlightDefinition::ContextPtr SyntaxColors::ContextAt(int row) const {
    const std::any tag = definitionColors()->CellTag(row, kColumnName);
    // The pointer form of any_cast gives nil when the tag holds another type or nothing.
    const auto* context = std::any_cast<HighlightDefinition::ContextPtr>(&tag);
    return context != nullptr ? *context : nullptr;
}

void SyntaxColors::definitionColors_Open() {
    Listbox* list = definitionColors();
    for (int column : {kColumnBold, kColumnItalic, kColumnUnderline})
        list->setColumnType(column, Listbox::kTypeCheckBox);
}

void SyntaxColors::definitionColors_ExpandRow(int row) {
    ShowContexts(NonNil(ContextAt(row))->Contexts(), false);
}

void SyntaxColors::definitionColors_CollapseRow(int /*row*/) {
    mSizeTimer->setMode(Timer::kModeSingle);
}

void SyntaxColors::sizeTimer_Action() {
    FitHeight();
}

bool SyntaxColors::definitionColors_CellBackgroundPaint(::Graphics& g, int row, int column) {
    // Painting past the last row draws nothing and leaves the default.
    if (row >= definitionColors()->ListCount()) return false;
    const auto context = ContextAt(row);
    // Only the two colour columns are drawn here; other cells keep the default painting.
    if (!context || (column != kColumnColor && column != kColumnBack)) return false;
    // The swatch's left edge is half of the cell width less 18: a 40-pixel cell gives 11.
    const double left = (g.Width() - 18) / 2.0;
    const int x = static_cast<int>(left);
    if (column == kColumnColor) {
        g.setForeColor(context->HighlightColor());
        g.FillRect(x, 2, kSwatchSize, kSwatchSize);
    } else if (context->HasBackgroundColor()) {
        g.setForeColor(context->BackgroundColor());
        g.FillRect(x, 2, kSwatchSize, kSwatchSize);
    } else {
        // Without a background colour, a diagonal from the swatch's top left to near its bottom
        // right marks the absence.
        g.DrawLine(x, 2, static_cast<int>(left + 19), 21);
    }
    g.setForeColor(Color(0x000000));
    // Each drawn swatch gets a black outline.
    g.DrawRect(x, 2, kSwatchSize, kSwatchSize);
    return true;
}

bool SyntaxColors::definitionColors_CellClick(int row, int column, int /*x*/, int /*y*/) {
    const auto context = ContextAt(row);
    if (!context) return true;
    if (column == kColumnColor) {
        Color chosen = context->HighlightColor();
        // SelectColor edits `chosen` in place and is true only on confirmation, so a cancelled
        // dialog changes neither the context nor result.
        if (SelectColor(chosen, context->Name() + U" highlight color")) {
            context->setHighlightColor(chosen);
            result = true;
        }
    } else if (column == kColumnBack) {
        Color chosen = context->BackgroundColor();
        if (SelectColor(chosen, context->Name() + U" back color")) {
            context->setBackgroundColor(chosen);
            result = true;
        }
    }
    return false;
}

void SyntaxColors::definitionColors_CellAction(int row, int column) {
    const auto context = ContextAt(row);
    if (!context) return;
    // The cell's check state is read after the click has toggled it, so it is the new value.
    const bool on = definitionColors()->CellCheck(row, column);
    if (column == kColumnBold)
        context->setBold(on);
    else if (column == kColumnItalic)
        context->setItalic(on);
    else if (column == kColumnUnderline)
        context->setUnderline(on);
    // Any cell action on a row with a context sets result, whichever column it came from.
    result = true;
}

void SyntaxColors::btnOk_Action() {
    // Closing ends ShowModal, so show returns result.
    Close();
}

void SyntaxColors::btnSave_Action() {
    // The suggested file name is the definition's name with "_sdef.xml" appended, so "Lua" gives
    // "Lua_sdef.xml".
    const FolderItemPtr file = GetSaveFolderItem(U"Text", definition->Name() + U"_sdef.xml");
    // A nil item means no file was chosen, and nothing is written.
    if (!file) return;
    // The definition writes the whole file in one step, so a failure leaves what was there.
    if (!definition->saveAsXml(file)) MsgBox(U"Error saving");
}
