// FindWindow.cpp — the stored layout of the find window, its handlers, and the class-level find
// and replace operations.
#include "windows/FindWindow.h"

#include "editfield/core/ScriptEditField.h"
#include "platform/Beep.h"
#include "platform/ControlFont.h"
#include "platform/Exceptions.h"
#include "platform/Thread.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

String FindWindow::lastSearchTerm;
String FindWindow::lastReplaceTerm;
std::vector<String> FindWindow::findTerms;
std::vector<String> FindWindow::replaceTerms;
QPointer<FindWindow> FindWindow::CurrentFindWindow;
bool FindWindow::lastIgnoreCaseValue = true;
bool FindWindow::lastWrapAroundValue = true;
int FindWindow::lastLeft = -1;
int FindWindow::lastTop = -1;

namespace {

constexpr const char32_t* kNotFound = U"Not Found";
constexpr const char32_t* kReplaced = U" Replaced";

template <class T> T* Make(Window& w, StringView name, QRect frame) {
    auto* control = new T();
    control->setFont(ControlFont(U"System", 0));
    w.AddControl(name, control, frame, Window::Locks{true, true, false, false});
    return control;
}

template <class T> T* Named(const Window& w, StringView name) {
    return NonNil(w.ControlAs<T>(name));
}

Label* MakeLabel(Window& w, StringView name, QRect frame, StringView text, Color colour) {
    auto* label = Make<Label>(w, name, frame);
    label->setText(text);
    label->setTextAlign(2);
    label->setTextColor(colour);
    label->setMultiline(false);
    return label;
}

PushButton* MakeButton(Window& w, StringView name, QRect frame, StringView caption, StringView helpTag) {
    auto* button = Make<PushButton>(w, name, frame);
    button->setCaption(caption);
    button->setHelpTag(helpTag);
    return button;
}

/// Records `term` once, at the end of `terms` and, when a window is open, of its list.
void AddTerm(std::vector<String>& terms, const String& term, ComboBox* list) {
    if (std::find(terms.begin(), terms.end(), term) != terms.end()) return;
    terms.push_back(term);
    if (list != nullptr) list->AddRow(term);
}

} // namespace

FindWindow::FindWindow() {
    Layout();
    CreateControls();
    AddMenuHandlers();
}

FindWindow::~FindWindow() = default;

FindWindow* FindWindow::Instance() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* open = qobject_cast<FindWindow*>(w);
        if (open != nullptr && !open->IsClosing()) return open;
    }
    auto* made = new FindWindow();
    made->Show();
    return made;
}

void FindWindow::Layout() {
    if (const auto bar = MenuBar::Current()) setMenuBar(bar);
    setSize(527, 154);
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setTitle(U"Find");
    setResizeable(false);
    setMinimizeButton(false);
    setMaximizeButton(false);
}

void FindWindow::CreateControls() {
    _CreateControls0();
}

void FindWindow::_CreateControls0() {
    MakeLabel(*this, U"StaticText1", {18, 14, 100, 20}, U"Find:", Color(0x000000));
    MakeLabel(*this, U"StaticText2", {18, 46, 100, 20}, U"Replace With:", Color(0x000000));
    for (const auto& [name, top] : {std::pair{U"txtToFind", 15}, std::pair{U"txtToReplace", 47}}) {
        auto* box = Make<ComboBox>(*this, name, {123, top, 384, 20});
        box->setText(U"");
        box->setAutoComplete(false);
    }
    auto* ignore = Make<CheckBox>(*this, U"ignoreCase", {123, 79, 100, 20});
    ignore->setCaption(U"Ignore Case");
    ignore->setValue(true);
    auto* wrap = Make<CheckBox>(*this, U"wrapAround", {235, 79, 110, 20});
    wrap->setCaption(U"Wrap Around");
    wrap->setValue(true);
    MakeButton(*this, U"btnReplaceAll", {100, 114, 93, 20}, U"Replace All",
               U"Replace all occurrences of the find text");
    MakeButton(*this, U"btnReplace", {205, 114, 80, 20}, U"Replace",
               U"Replace selected text with the replacement text");
    MakeButton(*this, U"btnReplaceAndFind", {297, 114, 118, 20}, U"Replace && Find",
               U"Replace selected text and find next occurrence of the find text");
    MakeButton(*this, U"btnNext", {427, 114, 80, 20}, U"Next", U"find next occurrence of the find text")
        ->setDefault(true);
    MakeLabel(*this, U"results", {357, 79, 150, 20}, U"", Color(0x888888));

    // Handlers only now, so that the stored settings above reach none of them.
    txtToFind()->TextChanged = [this] { txtToFind_TextChanged(); };
    txtToReplace()->TextChanged = [this] { txtToReplace_TextChanged(); };
    ignoreCase()->Action = [this] { ignoreCase_Action(); };
    wrapAround()->Action = [this] { wrapAround_Action(); };
    btnReplaceAll()->Action = [this] { btnReplaceAll_Action(); };
    btnReplace()->Action = [this] { btnReplace_Action(); };
    btnReplaceAndFind()->Action = [this] { btnReplaceAndFind_Action(); };
    btnNext()->Action = [this] { btnNext_Action(); };
}

void FindWindow::AddMenuHandlers() {
    // While this window is in front the menus ask it and the application, not the main window
    // behind it; the find commands must reach the field all the same.
    MenuHandlers& h = Handlers();
    h.AddMenuHandler(U"FindFind", [] {
        Instance()->Show();
        return true;
    });
    h.AddMenuHandler(U"FindFindNext", [] {
        (void)findNext();
        return true;
    });
    h.AddMenuHandler(U"FindReplace", [] {
        replace();
        return true;
    });
    h.AddMenuHandler(U"FindReplaceFindNext", [] {
        replaceAndFind();
        return true;
    });
    // The application closes only the windows listed in its Window menu, which this one is not.
    const QPointer<FindWindow> self = this;
    h.AddMenuHandler(U"FileClose", [self] {
        if (self) self->Close();
        return true;
    });
}

// ---- Handlers --------------------------------------------------------------------------------------

void FindWindow::txtToFind_TextChanged() {
    lastSearchTerm = txtToFind()->Text();
}

void FindWindow::txtToReplace_TextChanged() {
    lastReplaceTerm = txtToReplace()->Text();
}

void FindWindow::ignoreCase_Action() {
    lastIgnoreCaseValue = ignoreCase()->Value();
}

void FindWindow::wrapAround_Action() {
    lastWrapAroundValue = wrapAround()->Value();
}

void FindWindow::btnReplaceAll_Action() {
    replaceAll();
}

void FindWindow::btnReplace_Action() {
    replace();
}

void FindWindow::btnReplaceAndFind_Action() {
    replaceAndFind();
}

void FindWindow::btnNext_Action() {
    (void)findNext();
}

void FindWindow::Event_Open() {
    CurrentFindWindow = this;
    txtToFind()->setText(lastSearchTerm);
    txtToReplace()->setText(lastReplaceTerm);
    wrapAround()->setValue(lastWrapAroundValue);
    ignoreCase()->setValue(lastIgnoreCaseValue);
    if (lastLeft >= 0) setLeft(lastLeft);
    if (lastTop >= 0) setTop(lastTop);
    // The lists are copied first: a yield may let something record a term meanwhile, which
    // then reaches the open window's list by itself.
    const std::vector<String> finds = findTerms;
    for (const String& term : finds) {
        txtToFind()->AddRow(term);
        Thread::YieldPoint();
    }
    const std::vector<String> replacements = replaceTerms;
    for (const String& term : replacements) {
        txtToReplace()->AddRow(term);
        Thread::YieldPoint();
    }
}

void FindWindow::Event_Close() {
    lastLeft = Left();
    lastTop = Top();
    if (CurrentFindWindow.data() == this) CurrentFindWindow.clear();
}

void FindWindow::keyPressEvent(QKeyEvent* event) {
    // Keys the focused control left alone arrive here; a combo box's open list takes its own Escape.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Close();
        return;
    }
    Window::keyPressEvent(event);
}

// ---- Class-level operations -------------------------------------------------------------------------

void FindWindow::TakeWindowOptions() {
    FindWindow* w = CurrentWindow();
    if (w == nullptr) return;
    w->results()->setText(U"");
    lastIgnoreCaseValue = w->ignoreCase()->Value();
    lastWrapAroundValue = w->wrapAround()->Value();
}

bool FindWindow::findNext() {
    TakeWindowOptions();
    if (FindWindow* w = CurrentWindow(); w != nullptr && w->txtToFind()->Text().empty()) {
        Beep();
        return false;
    }
    return findNext(lastIgnoreCaseValue, lastWrapAroundValue, true, -1) >= 0;
}

int FindWindow::findNext(bool ignoreCase, bool wrapAround, bool redraw, int startOffset) {
    ScriptEditField* f = ScriptEditField::CurrentFocusedField();
    if (f == nullptr) return -1;
    addFindTerm();
    if (const int found = f->Find(lastSearchTerm, ignoreCase, wrapAround, redraw, startOffset); found >= 0)
        return found;
    Beep();
    if (FindWindow* w = CurrentWindow()) w->results()->setText(kNotFound);
    return -1;
}

void FindWindow::replace() {
    TakeWindowOptions();
    ScriptEditField* f = ScriptEditField::CurrentFocusedField();
    if (f == nullptr) return;
    addReplaceTerm();
    f->setSelText(lastReplaceTerm);
    f->Redraw(false);
}

void FindWindow::replaceAndFind() {
    replace();
    (void)findNext();
}

void FindWindow::replaceAll() {
    const QPointer<ScriptEditField> f = ScriptEditField::CurrentFocusedField();
    if (!f) return;
    // A group of its own, so that one Undo takes back exactly this run and never merges it with
    // a typing run.
    const int id = ScriptEditField::NewEventID();
    addFindTerm();
    addReplaceTerm();
    if (f->ReadOnly()) {
        // The field would refuse each replacement with a beep of its own and leave the match
        // where it is, to be found again for ever.
        Beep();
        return;
    }
    // The view and the window's position bar follow once, when the repaints resume.
    f->setIgnoreRepaint(true);
    f->setEditRun(true);
    const int length = static_cast<int>(lastSearchTerm.size());
    int pos = 0;
    int n = 0;
    {
        // The run is one edit and lets no other thread in until it ends: a highlighter let in
        // between two replacements would walk the lines they changed again each time, the whole
        // of a long line for every occurrence on it. It walks each changed line once, after.
        const NoYieldScope noYield;
        for (int found = 0; (found = findNext(lastIgnoreCaseValue, false, false, pos)) >= 0;) {
            // The occurrence itself, not the selection, which the field may have moved off it.
            const int before = f->TextLength();
            f->Replace(found, length, lastReplaceTerm, id);
            ++n;
            // Right after the inserted text, so that a replacement is never searched again and
            // a replacement holding the find text ("a" by "aa") cannot feed the run.
            pos = found + length + f->TextLength() - before;
            if (!f) return; // closed by a receiver of the field's events
            if (ScriptEditField::CurrentFocusedField() != f) break;
        }
    }
    f->setEditRun(false);
    f->setIgnoreRepaint(false);
    f->Redraw(false);
    if (FindWindow* w = CurrentWindow(); w != nullptr && n >= 1) w->results()->setText(Str(n) + kReplaced);
}

void FindWindow::addFindTerm() {
    FindWindow* w = CurrentWindow();
    AddTerm(findTerms, lastSearchTerm, w != nullptr ? w->txtToFind() : nullptr);
}

void FindWindow::addReplaceTerm() {
    FindWindow* w = CurrentWindow();
    AddTerm(replaceTerms, lastReplaceTerm, w != nullptr ? w->txtToReplace() : nullptr);
}

void FindWindow::ReleaseSharedState() {
    lastSearchTerm.clear();
    lastReplaceTerm.clear();
    findTerms.clear();
    replaceTerms.clear();
    CurrentFindWindow.clear();
    lastIgnoreCaseValue = true;
    lastWrapAroundValue = true;
    lastLeft = -1;
    lastTop = -1;
}

// clang-format off
Label* FindWindow::StaticText1() const { return Named<Label>(*this, U"StaticText1"); }
Label* FindWindow::StaticText2() const { return Named<Label>(*this, U"StaticText2"); }
ComboBox* FindWindow::txtToFind() const { return Named<ComboBox>(*this, U"txtToFind"); }
ComboBox* FindWindow::txtToReplace() const { return Named<ComboBox>(*this, U"txtToReplace"); }
CheckBox* FindWindow::ignoreCase() const { return Named<CheckBox>(*this, U"ignoreCase"); }
CheckBox* FindWindow::wrapAround() const { return Named<CheckBox>(*this, U"wrapAround"); }
PushButton* FindWindow::btnReplaceAll() const { return Named<PushButton>(*this, U"btnReplaceAll"); }
PushButton* FindWindow::btnReplace() const { return Named<PushButton>(*this, U"btnReplace"); }
PushButton* FindWindow::btnReplaceAndFind() const { return Named<PushButton>(*this, U"btnReplaceAndFind"); }
PushButton* FindWindow::btnNext() const { return Named<PushButton>(*this, U"btnNext"); }
Label* FindWindow::results() const { return Named<Label>(*this, U"results"); }
// clang-format on
