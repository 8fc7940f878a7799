// Window.cpp — content size, locked placement of controls, the front-to-back list of windows and
// the menu-handler chain of the focused control and the window.
#include "platform/Window.h"

#include "platform/Canvas.h"
#include "platform/ControlOpenEvent.h"
#include "platform/DialogOwner.h"
#include "platform/QtString.h"
#include "platform/Toolbar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

namespace {
/// Open windows, front first. Windows leave it when they close or are destroyed.
std::vector<QPointer<Window>>& Windows() {
    static std::vector<QPointer<Window>> windows;
    return windows;
}
} // namespace

Window::Window() : mContent(new QWidget(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(mContent);
    mContent->installEventFilter(this);
    mHandlers.EnableMenuItems = [this] { Event_EnableMenuItems(); };
    setSize(mContentSize.width(), mContentSize.height());
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && mContent->isAncestorOf(now)) mFocusedControl = now;
    });
}

Window::~Window() {
    if (mModalLoop) mModalLoop->quit();
    Forget();
}

String Window::Title() const {
    return mTitle;
}

void Window::setTitle(StringView title) {
    mTitle = String(title);
    // Qt shows the unsaved mark where "[*]" stands; a "[*]" of the title's own is doubled to stay text.
    setWindowTitle(ToQString(ReplaceAll(mTitle, U"[*]", U"[*][*]")) + QStringLiteral("[*]"));
}

void Window::SetWindowModified(bool modified) {
    // Qt hands the whole title to the window system again on every call, changed or not, and a
    // window manager reads it anew each time: a run of edits that each report the mark (Replace
    // All of thousands of occurrences) would queue as many title reads for the manager.
    if (modified == isWindowModified()) return;
    setWindowModified(modified);
}

void Window::setSize(int width, int height) {
    mContentSize = QSize(width, height);
    ApplyContentSize();
}

void Window::setMinSize(int width, int height) {
    mMinSize = QSize(width, height);
    mContent->setMinimumSize(mMinSize);
}

void Window::setMaxSize(int width, int height) {
    mMaxSize = QSize(std::min(width, QWIDGETSIZE_MAX), std::min(height, QWIDGETSIZE_MAX));
    if (mResizeable) mContent->setMaximumSize(mMaxSize);
}

void Window::setResizeable(bool on) {
    if (on == mResizeable) return;
    mResizeable = on;
    ApplyContentSize();
}

void Window::setMinimizeButton(bool on) {
    mMinimizeButton = on;
    ApplyTitleBarBoxes();
}

void Window::setMaximizeButton(bool on) {
    mMaximizeButton = on;
    ApplyTitleBarBoxes();
}

void Window::ApplyTitleBarBoxes() {
    // Leaving out a box takes Qt's customised hints, which then have to name every box kept.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (mMinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    if (mMaximizeButton) flags |= Qt::WindowMaximizeButtonHint;
    if (mMinimizeButton && mMaximizeButton) flags = Qt::Window;
    const bool shown = isVisible();
    setWindowFlags(flags);
    if (shown) show(); // Qt hides a window whose flags change
}

QPoint Window::FramePosition() const {
    return mPendingFramePosition.value_or(pos());
}

void Window::setFramePosition(QPoint topLeft) {
    // QWidget::move places the frame as far as it is known. Before the native window exists Qt
    // keeps the place for the frame and fits it once the frame is known; once the window manager
    // has framed the window its frame is known. In between, while the window is on its way to
    // the screen (a window placed from its Open event), Qt counts no frame: the content would
    // land where the frame belongs, and a window closed and reopened at its kept place would
    // move by its frame each time. Then the frame the last framed window got stands in for this
    // one's, and the place is asked for again once this window's own frame is seen.
    if (!testAttribute(Qt::WA_WState_Created) || IsFramed()) {
        mPendingFramePosition.reset();
        move(topLeft);
        return;
    }
    mPendingFramePosition = topLeft;
    move(topLeft + LastFrameOffset());
}

bool Window::IsFramed() const {
    return frameGeometry().topLeft() != geometry().topLeft();
}

QPoint& Window::LastFrameOffset() {
    static QPoint offset;
    return offset;
}

void Window::setMenuBar(const std::shared_ptr<::MenuBar>& bar) {
    mMenuBar = bar;
    QMainWindow::setMenuBar(bar ? bar->CreateQMenuBar(this) : nullptr);
    ApplyContentSize();
}

MenuHandlers& Window::ControlHandlers(QWidget* control) {
    auto& table = mControlHandlers[control];
    if (!table) table = std::make_unique<MenuHandlers>();
    return *table;
}

std::vector<const MenuHandlers*> Window::HandlerChain() const {
    std::vector<const MenuHandlers*> chain;
    QWidget* focus = QApplication::focusWidget();
    // While menus are browsed, the open menu or the menu bar holds the keyboard focus (sliding
    // from one menu to the next, Qt gives it to the bar); the control that had it still counts.
    const bool browsing = focus != nullptr && (focus->window()->windowType() == Qt::Popup ||
                                               (qobject_cast<QMenuBar*>(focus) && focus->window() == this));
    if (browsing) focus = mFocusedControl.data();
    for (QWidget* w = focus; w != nullptr && w != this; w = w->parentWidget()) {
        if (w->window() != this) break; // the focus is in another window
        const auto found = mControlHandlers.find(w);
        if (found != mControlHandlers.end()) chain.push_back(found->second.get());
    }
    chain.push_back(&mHandlers);
    return chain;
}

void Window::AddControl(StringView name, QWidget* control, QRect bounds, Locks locks) {
    control->setParent(mContent);
    control->setGeometry(bounds);
    mPlacements.push_back(Placement{String(name), control, bounds, locks, mContentSize});
    mNamed.emplace_back(String(name), control);
    mTabOrder.Add(control);
    if (mContent->size() != mContentSize) return; // placed once the content area has its size
    PlaceControls();
}

void Window::AddToolbar(StringView name, Toolbar* toolbar) {
    addToolBar(toolbar);
    mNamed.emplace_back(String(name), toolbar);
    ApplyContentSize();
}

QWidget* Window::Control(StringView name) const {
    for (const auto& [controlName, control] : mNamed)
        if (EqualsIgnoreCase(controlName, name)) return control.data();
    return nullptr;
}

std::vector<String> Window::ControlNames() const {
    std::vector<String> names;
    for (const auto& named : mNamed) names.push_back(named.first);
    return names;
}

void Window::setTabIndex(StringView name, int tabIndex) {
    mTabOrder.setTabIndex(Control(name), tabIndex);
}

int Window::TabIndex(StringView name) const {
    return mTabOrder.TabIndex(Control(name));
}

void Window::ShowModal() {
    const DialogOwner keys;
    const bool deleteOnClose = testAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    mModalLoop = &loop;
    const QPointer<Window> self(this);
    Show();
    if (self && isVisible() && !mClosing) loop.exec(QEventLoop::DialogExec);
    if (!self) return; // destroyed while running, which ended the loop too
    mModalLoop = nullptr;
    if (deleteOnClose) deleteLater();
}

void Window::Show() {
    if (!mOpened) ApplyContentSize();
    show();
    raise();
    activateWindow();
    BringToFront();
}

void Window::Close() {
    if (mClosing) return;
    close();
}

int Window::WindowCount() {
    auto& windows = Windows();
    std::erase_if(windows, [](const QPointer<Window>& w) { return w.isNull(); });
    return static_cast<int>(windows.size());
}

Window* Window::WindowAt(int index) {
    const int count = WindowCount();
    if (index < 0 || index >= count) return nullptr;
    return Windows()[static_cast<std::size_t>(index)].data();
}

void Window::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (mOpened) return;
    mOpened = true;
    BringToFront();
    mTabOrder.Apply();
    // Every control exists now: they open in creation order, and the window itself last. A
    // copy, as an Open handler may add or remove controls.
    const auto named = mNamed;
    for (const auto& [name, control] : named) {
        if (auto* canvas = dynamic_cast<Canvas*>(control.data()))
            canvas->Event_Open();
        else if (auto* other = dynamic_cast<ControlOpenEvent*>(control.data()); other && other->Open)
            other->Open();
    }
    Event_Open();
    // Last: an Open handler may give the window a remembered place or size of its own.
    FitIntoScreen();
}

void Window::closeEvent(QCloseEvent* event) {
    if (!mClosing && Event_CancelClose()) {
        event->ignore();
        return;
    }
    if (!mClosing) {
        mClosing = true;
        Event_Close();
        for (const auto& [name, control] : mNamed)
            if (auto* canvas = dynamic_cast<Canvas*>(control.data())) canvas->Event_Close();
    }
    event->accept();
    Forget();
    if (mModalLoop) mModalLoop->quit();
}

void Window::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !mClosing) BringToFront();
}

void Window::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // A window manager tells with a move that it has framed the window: its title bar and
    // borders are known only from then on.
    if (!IsFramed()) return;
    LastFrameOffset() = geometry().topLeft() - frameGeometry().topLeft();
    if (mPendingFramePosition) {
        const QPoint asked = *mPendingFramePosition;
        mPendingFramePosition.reset();
        if (pos() != asked) move(asked);
    }
    // The fit on the way to the screen knew no frame: now the whole frame, not only the content,
    // has to fit.
    if (!mOpened || mFittedFramed) return;
    mFittedFramed = true;
    FitIntoScreen();
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mContent && event->type() == QEvent::Resize) PlaceControls();
    return QMainWindow::eventFilter(watched, event);
}

bool Window::focusNextPrevChild(bool next) {
    QWidget* to = TabOrder::Next(this, mContent, focusWidget(), next);
    if (to == nullptr) return false;
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Window::ApplyContentSize() {
    if (mFixedSize) {
        // Zero and the largest size are Qt's "not set", which hands the limits back to the layout.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        mFixedSize = false;
    }
    // The window's size is the content's plus the menu bar's and the toolbar's, which only the
    // layout knows: the content is pinned to its size while the layout works the window's out.
    mContent->setFixedSize(mContentSize);
    if (QLayout* l = layout()) l->activate();
    resize(sizeHint());
    if (QLayout* l = layout()) l->activate();
    mContent->setMinimumSize(mResizeable ? mMinSize : mContentSize);
    mContent->setMaximumSize(mResizeable ? mMaxSize : mContentSize);
    if (!mResizeable) {
        // Pinned on the window too, so that the window manager offers no resizing.
        setFixedSize(size());
        mFixedSize = true;
    }
    PlaceControls();
}

void Window::PlaceControls() {
    const QSize now = mContent->size();
    for (const Placement& p : mPlacements) {
        if (!p.control) continue;
        const int dw = now.width() - p.contentSize.width();
        const int dh = now.height() - p.contentSize.height();
        QRect r = p.bounds;
        if (p.locks.Right && p.locks.Left)
            r.setWidth(r.width() + dw);
        else if (p.locks.Right)
            r.moveLeft(r.left() + dw);
        if (p.locks.Bottom && p.locks.Top)
            r.setHeight(r.height() + dh);
        else if (p.locks.Bottom)
            r.moveTop(r.top() + dh);
        p.control->setGeometry(r);
    }
}

void Window::FitIntoScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // Twice at most: a menu bar made narrower may wrap its menus onto a second row.
    for (int pass = 0; pass < 2; ++pass) {
        // The frame counts once a window manager has framed the window; before that, as none.
        const QSize content = mContent->size();
        const QSize chrome = frameGeometry().size() - content; // menu bar, toolbar, frame
        const QSize room = (area.size() - chrome).expandedTo(QSize(1, 1));
        if (content.width() <= room.width() && content.height() <= room.height()) break;
        // The stored size is a wish: what does not fit is reached through the controls' own
        // scrolling. A minimum above the room would hold the window larger than the screen.
        const QSize fitted = content.boundedTo(room);
        mMinSize = mMinSize.boundedTo(fitted);
        setSize(fitted.width(), fitted.height());
    }
    // A window never placed is left where the desktop puts it, which keeps it on the screen,
    // until the frame the window manager gave it is seen to reach outside.
    if (!testAttribute(Qt::WA_Moved) && !mFittedFramed) return;
    const QRect frame = frameGeometry();
    const int left =
        std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int top =
        std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    if (left != frame.left() || top != frame.top()) setFramePosition(QPoint(left, top));
}

void Window::BringToFront() {
    auto& windows = Windows();
    std::erase_if(windows, [this](const QPointer<Window>& w) { return w.isNull() || w.data() == this; });
    if (!mClosing) windows.insert(windows.begin(), QPointer<Window>(this));
}

void Window::Forget() {
    auto& windows = Windows();
    std::erase_if(windows, [this](const QPointer<Window>& w) { return w.isNull() || w.data() == this; });
}
