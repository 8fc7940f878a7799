// Window.h — the framework's document window: a title, a content area of a given size in which
// controls sit at stored positions and keep their distance to the edges they are locked to, the
// shared menu bar, and the menu commands the window and its focused control answer. Windows are
// kept front to back, so that the application can ask for the frontmost one.
#pragma once
#include "platform/MenuBar.h"
#include "platform/MenuHandlers.h"
#include "platform/Strings.h"
#include "platform/TabOrder.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class QEventLoop;
class Toolbar;

class Window : public QMainWindow {
    Q_OBJECT

public:
    /// The window edges a control keeps its distance to. Locked left and right, it stretches in
    /// width; locked right only, it moves with the right edge; locked to neither, it stays where
    /// it is. The same holds for top and bottom.
    struct Locks {
        bool Left = true;
        bool Top = true;
        bool Right = false;
        bool Bottom = false;
    };

    /// A hidden window, 300 x 300, that is deleted once it has closed.
    Window();
    ~Window() override;
    Window(const Window&) = delete; // a window is known to its menus by identity
    Window& operator=(const Window&) = delete;

    [[nodiscard]] String Title() const;
    void setTitle(StringView title);
    /// Shows or clears the title bar's unsaved-changes mark; the title itself stays as it is.
    /// The window system hears of the mark only when it changes.
    void SetWindowModified(bool modified);

    /// The content area's size: the window without its menu bar and toolbar.
    [[nodiscard]] int Width() const noexcept { return mContentSize.width(); }
    [[nodiscard]] int Height() const noexcept { return mContentSize.height(); }
    void setSize(int width, int height);
    void setMinSize(int width, int height);
    void setMaxSize(int width, int height);
    [[nodiscard]] bool Resizeable() const noexcept { return mResizeable; }
    /// Off: the window keeps its size, and the title bar offers no resizing.
    void setResizeable(bool on);
    /// Whether the title bar has a minimize box and a maximize box beside its close box; both on
    /// by default.
    [[nodiscard]] bool MinimizeButton() const noexcept { return mMinimizeButton; }
    void setMinimizeButton(bool on);
    [[nodiscard]] bool MaximizeButton() const noexcept { return mMaximizeButton; }
    void setMaximizeButton(bool on);

    /// The window's place on the screen: the left and top edges of its frame, before the window
    /// manager has framed it as after.
    [[nodiscard]] int Left() const { return FramePosition().x(); }
    void setLeft(int left) { setFramePosition(QPoint(left, Top())); }
    [[nodiscard]] int Top() const { return FramePosition().y(); }
    void setTop(int top) { setFramePosition(QPoint(Left(), top)); }

    /// Shows `bar` at the top of the window; its items are shared with every other window.
    void setMenuBar(const std::shared_ptr<::MenuBar>& bar);
    [[nodiscard]] const std::shared_ptr<::MenuBar>& MenuBar() const noexcept { return mMenuBar; }

    /// The window's own menu handlers, asked after those of its focused control.
    [[nodiscard]] MenuHandlers& Handlers() noexcept { return mHandlers; }
    /// The menu handlers that `control` answers while it or one of its children has the focus.
    [[nodiscard]] MenuHandlers& ControlHandlers(QWidget* control);
    /// The tables to ask for a chosen item, first first: the focused control's (and those of
    /// the controls around it), then the window's.
    [[nodiscard]] std::vector<const MenuHandlers*> HandlerChain() const;

    /// Where controls sit; the origin of their stored positions.
    [[nodiscard]] QWidget* ContentArea() const noexcept { return mContent; }
    /// Puts `control` into the content area under `name` with its frame `bounds` in content
    /// coordinates (a frame may lie partly or wholly outside, where it is not seen) and its
    /// locks, taken relative to the content size at this moment.
    void AddControl(StringView name, QWidget* control, QRect bounds, Locks locks);
    /// Shows `toolbar` in the window's toolbar area, above the content, under `name`.
    void AddToolbar(StringView name, Toolbar* toolbar);
    /// The control called `name` (ignoring case), or nil.
    [[nodiscard]] QWidget* Control(StringView name) const;
    template <class T> [[nodiscard]] T* ControlAs(StringView name) const {
        return dynamic_cast<T*>(Control(name));
    }
    /// Control names in the order the controls were added.
    [[nodiscard]] std::vector<String> ControlNames() const;
    /// The place of the control called `name` in the Tab order (see TabOrder); -1 for none.
    void setTabIndex(StringView name, int tabIndex);
    [[nodiscard]] int TabIndex(StringView name) const;

    /// Shows the window and brings it to the front. The first time, the content area takes its
    /// size, and the controls' Open events and then the window's run; then a window larger than
    /// the screen's available area is shrunk to fit it, and one that lies partly outside is moved
    /// in; and once more when a window manager has put its frame around the window.
    void Show();
    /// Closes the window as its close box does. A request while the window is closing already
    /// (from its own Close event) does nothing.
    void Close();
    /// Shows the window in front of all others, takes every other window's input away until it
    /// closes, and returns then. The window is deleted only after the caller has returned to the
    /// event loop, so it may still read the window's state.
    void ShowModal();
    [[nodiscard]] bool IsClosing() const noexcept { return mClosing; }

    /// Open windows, front to back.
    [[nodiscard]] static int WindowCount();
    /// The window at `index` from the front; nil outside 0 .. WindowCount - 1.
    [[nodiscard]] static Window* WindowAt(int index);

protected:
    /// After every control's Open, the first time the window is shown.
    virtual void Event_Open() {}
    /// Before the window closes (close box, Close, quitting): True keeps it open, and a quit
    /// that asked for the close stops.
    virtual bool Event_CancelClose() { return false; }
    /// When the window closes, before its controls are closed; it cannot be refused.
    virtual void Event_Close() {}
    /// When the menus are brought up to date while this window is frontmost.
    virtual void Event_EnableMenuItems() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Placement {
        String name;
        QPointer<QWidget> control;
        QRect bounds;
        Locks locks;
        QSize contentSize; /// the content size the bounds were given for
    };

    [[nodiscard]] QPoint FramePosition() const;
    void setFramePosition(QPoint topLeft);
    /// Whether a window manager has put a frame (title bar, borders) around the window.
    [[nodiscard]] bool IsFramed() const;
    /// From the top left of the frame to that of the content, in the window framed last.
    static QPoint& LastFrameOffset();
    void ApplyContentSize();
    void PlaceControls();
    void FitIntoScreen();
    void BringToFront();
    void Forget();
    void ApplyTitleBarBoxes();

    QWidget* mContent = nullptr;       /// owned by the window as its central widget
    QPointer<QWidget> mFocusedControl; /// the control in the content that last had the focus
    QSize mContentSize{300, 300};
    QSize mMinSize{0, 0};
    QSize mMaxSize{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    bool mResizeable = true;
    bool mFixedSize = false; /// the window's own size is pinned, as a non-resizeable one's is
    bool mMinimizeButton = true;
    bool mMaximizeButton = true;
    std::shared_ptr<::MenuBar> mMenuBar;
    MenuHandlers mHandlers;
    std::map<QWidget*, std::unique_ptr<MenuHandlers>> mControlHandlers;
    std::vector<Placement> mPlacements;
    std::vector<std::pair<String, QPointer<QWidget>>> mNamed; /// every named control, in order
    TabOrder mTabOrder;
    QEventLoop* mModalLoop = nullptr; /// the running ShowModal's loop, nil otherwise
    bool mOpened = false;
    bool mFittedFramed = false; /// fitted once more since a window manager framed the window
    /// The frame's place asked for before a window manager framed the window; set only then.
    std::optional<QPoint> mPendingFramePosition;
    bool mClosing = false;
    String mTitle;
};
