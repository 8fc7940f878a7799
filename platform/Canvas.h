// Canvas.h — the framework's owner-drawn control: a widget that its subclass or its container
// paints through Graphics and that reports the pointer as events. It keeps what it painted in a
// surface of its own, so that a control can draw into itself at once, outside a paint event, and
// the screen shows it with the next frame without the control being asked to paint again.
#pragma once
#include "platform/Graphics.h"

#include <functional>
#include <memory>
#include <QImage>
#include <QWidget>

class QPainterGraphics;

class Canvas : public QWidget {
public:
    explicit Canvas(QWidget* parent = nullptr);
    ~Canvas() override;
    Canvas(const Canvas&) = delete; // a widget has one place in one window
    Canvas& operator=(const Canvas&) = delete;

    // Events for the container. An unset event counts as not handled. A subclass that handles
    // an event itself (by overriding its Event_ handler) no longer raises it.

    /// Raised once by the window that made the control, after all its controls exist.
    std::function<void()> Open;
    /// Raised by the window when it closes with the control.
    std::function<void()> Close;
    /// Paints the whole control into the graphics given; the surface was erased first when
    /// erasing was asked for.
    std::function<void(::Graphics& g)> Paint;
    /// A button went down at (x, y). True claims the click: its MouseDrag steps and its MouseUp
    /// follow; False ends it here.
    std::function<bool(int x, int y)> MouseDown;
    /// The pointer moved while a claimed click's button is held.
    std::function<void(int x, int y)> MouseDrag;
    /// The button of a claimed click went up.
    std::function<void(int x, int y)> MouseUp;
    /// The pointer moved over the control with no claimed click under way.
    std::function<void(int x, int y)> MouseMove;
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;

    // Handlers of the framework's events; each raises the event of the same name by default.
    virtual void Event_Open();
    virtual void Event_Close();
    virtual void Event_Paint(::Graphics& g);
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_MouseDrag(int x, int y);
    virtual void Event_MouseUp(int x, int y);
    virtual void Event_MouseMove(int x, int y);
    virtual void Event_MouseEnter();
    virtual void Event_MouseExit();

    /// The control's own graphics, for drawing into it at once outside a paint event: what is
    /// drawn reaches the screen with the next frame and stays until the next paint. Nil while
    /// the control cannot be drawn (not shown, or without pixels). The same object until the next
    /// paint or resize, after which it draws nothing.
    [[nodiscard]] std::shared_ptr<::Graphics> Graphics();

    /// Paints the whole control now, erasing it first when `eraseBackground` and EraseBackground
    /// are both on. Nothing happens while the control is not shown.
    void Refresh(bool eraseBackground = true);
    /// Paints the whole control with the next pass of the event loop; requests add up.
    void Invalidate(bool eraseBackground = true);

    /// Whether a paint starts from the window's background colour. On by default.
    [[nodiscard]] bool EraseBackground() const noexcept { return mEraseBackground; }
    void setEraseBackground(bool on) noexcept { mEraseBackground = on; }
    /// Kept for layouts that set it: the control always paints into its own surface first.
    [[nodiscard]] bool DoubleBuffer() const noexcept { return mDoubleBuffer; }
    void setDoubleBuffer(bool on) noexcept { mDoubleBuffer = on; }
    /// Whether a click or Tab can give the control the keyboard focus. Off by default.
    [[nodiscard]] bool AcceptFocus() const noexcept { return mAcceptFocus; }
    void setAcceptFocus(bool on);
    /// Whether Tab and Shift+Tab reach the control as keys instead of moving the focus on.
    [[nodiscard]] bool AcceptTabs() const noexcept { return mAcceptTabs; }
    void setAcceptTabs(bool on) noexcept { mAcceptTabs = on; }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    /// Ends the graphics handed out by Graphics(), so that nobody draws into a stale surface.
    void DropGraphics();
    /// Gives the surface the widget's size, blank and due for a paint, when it has another.
    void EnsureSurface();
    void RequestPaint(bool eraseBackground);

    QImage mSurface;                               /// what the control shows; the widget's size once painted
    std::shared_ptr<QPainterGraphics> mGraphics;   /// handed out by Graphics(); painter active on mSurface
    bool mNeedsPaint = true;                       /// the next paint event raises Paint
    bool mEraseNext = true;                        /// the next raised Paint starts from a blank surface
    bool mClaimedClick = false;                    /// a MouseDown answered True and its button is held
    Qt::MouseButton mClaimedButton = Qt::NoButton; /// the button of the claimed click
    bool mPointerInside = false;                   /// between a reported MouseEnter and its MouseExit
    bool mEraseBackground = true;
    bool mDoubleBuffer = false;
    bool mAcceptFocus = false;
    bool mAcceptTabs = false;
};
