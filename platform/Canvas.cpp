// Canvas.cpp — the owner-drawn control over a widget and a surface image. Paint events of the
// system only copy the surface to the screen unless the control was asked to paint, so that
// drawing done through Graphics() outside a paint event is not painted over.
#include "platform/Canvas.h"

#include "platform/QPainterGraphics.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    // The surface covers every pixel, so Qt need not clear the widget before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

Canvas::~Canvas() {
    DropGraphics();
}

void Canvas::Event_Open() {
    if (Open) Open();
}
void Canvas::Event_Close() {
    if (Close) Close();
}
void Canvas::Event_Paint(::Graphics& g) {
    if (Paint) Paint(g);
}
bool Canvas::Event_MouseDown(int x, int y) {
    return MouseDown ? MouseDown(x, y) : false;
}
void Canvas::Event_MouseDrag(int x, int y) {
    if (MouseDrag) MouseDrag(x, y);
}
void Canvas::Event_MouseUp(int x, int y) {
    if (MouseUp) MouseUp(x, y);
}
void Canvas::Event_MouseMove(int x, int y) {
    if (MouseMove) MouseMove(x, y);
}
void Canvas::Event_MouseEnter() {
    if (MouseEnter) MouseEnter();
}
void Canvas::Event_MouseExit() {
    if (MouseExit) MouseExit();
}

void Canvas::DropGraphics() {
    if (mGraphics) mGraphics->Detach();
    mGraphics.reset();
}

void Canvas::EnsureSurface() {
    if (mSurface.size() == size()) return;
    DropGraphics();
    mSurface = QImage(size(), QImage::Format_RGB32);
    mSurface.fill(palette().color(QPalette::Window));
    mNeedsPaint = true;
    mEraseNext = true;
}

std::shared_ptr<::Graphics> Canvas::Graphics() {
    if (!isVisible() || width() <= 0 || height() <= 0) return nullptr;
    EnsureSurface();
    if (!mGraphics) mGraphics = std::make_shared<QPainterGraphics>(&mSurface);
    // The caller draws right after this returns; the copy to the screen follows with the frame.
    update();
    return mGraphics;
}

void Canvas::RequestPaint(bool eraseBackground) {
    mNeedsPaint = true;
    if (eraseBackground) mEraseNext = true;
}

void Canvas::Refresh(bool eraseBackground) {
    RequestPaint(eraseBackground);
    if (isVisible()) repaint();
}

void Canvas::Invalidate(bool eraseBackground) {
    RequestPaint(eraseBackground);
    update();
}

void Canvas::setAcceptFocus(bool on) {
    mAcceptFocus = on;
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

bool Canvas::event(QEvent* e) {
    // Qt moves the focus on Tab before the widget sees the key; a control that takes tabs
    // gets them as keys instead.
    if (mAcceptTabs && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(e);
}

void Canvas::paintEvent(QPaintEvent* e) {
    EnsureSurface();
    if (mNeedsPaint) {
        // Cleared before the handler runs: a handler that asks for another paint gets one.
        mNeedsPaint = false;
        const bool erase = mEraseNext && mEraseBackground;
        mEraseNext = false;
        DropGraphics(); // one painter per surface; each paint starts from a fresh graphics state
        if (erase) mSurface.fill(palette().color(QPalette::Window));
        QPainterGraphics g(&mSurface);
        Event_Paint(g);
    }
    QPainter screen(this);
    screen.drawImage(e->rect(), mSurface, e->rect());
}

void Canvas::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    DropGraphics();
    RequestPaint(true);
}

void Canvas::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    RequestPaint(true);
}

void Canvas::mousePressEvent(QMouseEvent* e) {
    if (mClaimedClick) return; // another button during a claimed click belongs to that click
    const QPoint at = e->position().toPoint();
    const bool claimed = Event_MouseDown(at.x(), at.y());
    mClaimedClick = claimed;
    mClaimedButton = e->button();
}

void Canvas::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (mClaimedClick)
        Event_MouseDrag(at.x(), at.y());
    else if (e->buttons() == Qt::NoButton)
        Event_MouseMove(at.x(), at.y());
}

void Canvas::mouseReleaseEvent(QMouseEvent* e) {
    if (!mClaimedClick || e->button() != mClaimedButton) return;
    mClaimedClick = false;
    const QPoint at = e->position().toPoint();
    Event_MouseUp(at.x(), at.y());
}

void Canvas::enterEvent(QEnterEvent* e) {
    QWidget::enterEvent(e);
    // Qt may report an entry twice (a synthesised move enters too); the control hears it once.
    if (mPointerInside) return;
    mPointerInside = true;
    Event_MouseEnter();
}

void Canvas::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    if (!mPointerInside) return;
    mPointerInside = false;
    Event_MouseExit();
}
