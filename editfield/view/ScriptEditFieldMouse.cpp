// ScriptEditFieldMouse.cpp — the pointer: clicks place the caret, extend the selection or work the
// gutter; double clicks, counted here at mouse-up with the system's interval, select a unit; drags
// select text or whole lines and scroll past the edges; moves switch the pointer shape and the
// block spotlight; the wheel scrolls; a contextual click brings the Edit menu's own items.
#include "editfield/core/EditMenuItems.h"
#include "editfield/core/ScriptEditField.h"
#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/macsys/GetDblTime.h"
#include "text/GapBuffer.h"
#include "text/LineManager.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

/// Pixels the pointer must move from the mouse-down, on one axis, before a drag selects.
constexpr int kDragDeadZone = 4;
/// Pixels two mouse-ups may lie apart, on each axis, and still make a double click.
constexpr int kDoubleClickRadius = 4;
/// Vertical autoscroll steps come when more than this many ticks passed since the last.
constexpr int kAutoscrollTicks = 5;
/// Pixels per horizontal wheel unit.
constexpr int kWheelPixels = 5;
/// Qt's angle delta of one wheel notch.
constexpr int kEighthsPerWheelUnit = 120;

const StringView kOpeningBrackets = U"([{";

} // namespace

// ---------------------------------------------------------------------------------------------
// Mouse-down

bool ScriptEditField::Event_MouseDown(int x, int y) {
    CurrentEventID = 0; // a click ends the typing run: the next key opens a new undo group
    Dragging = false;
    if (!hasFocus) setFocus(Qt::MouseFocusReason);
    DragTextOnDrag = false;
    if (events.MouseDown && events.MouseDown(x, y)) return true;
    if (mContextualClick) return false;

    const bool wasIgnoring = IgnoreRepaint();
    setIgnoreRepaint(true);
    const auto table = lines();
    const int p = CharPosAtXY(x, y);

    if (Keyboard::ShiftKey()) {
        changeSelection(std::min(p, CaretPos()), std::abs(p - CaretPos()), false);
    } else if (x < LineNumOffset()) {
        selectedLine = table->getLineNumberForOffset(p, 0);
        if (EnableLineFoldings() && x >= LineNumOffset() - FoldingOffset()) {
            ToggleLineFold(selectedLine);
            CreateMouseOverBlockHighlight(selectedLine);
        } else {
            SelectLine(selectedLine, false);
            if (events.GutterClicked) events.GutterClicked(selectedLine, x, y);
        }
    } else if (SelLength() > 0 && SelStart() <= p && p <= SelStart() + SelLength()) {
        DragTextOnDrag = true; // the selection stays; a drag step would carry it away
    } else {
        selectedLine = -1;
        changeSelection(p, 0, false);
    }

    updateDesiredColumn(-1);
    lastMouseDownX = x;
    lastMouseDownY = y;
    setIgnoreRepaint(wasIgnoring);
    Redraw(false);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Mouse-up and double clicks

void ScriptEditField::Event_MouseUp(int x, int y) {
    Dragging = false;
    if (x <= LineNumOffset()) {
        // Released over the gutter or outside the field: no event and no double click, but a text
        // drag this click armed ends here too.
        endTextDrag();
        return;
    }
    if (checkDoubleClick(x, y)) return;
    if (events.MouseUp) events.MouseUp(x, y);
    if (DragTextOnDrag) {
        if (!DragTextSelection) changeSelection(CharPosAtXY(x, y), 0, false);
        endTextDrag();
        InvalidateAllLines();
        Redraw(false);
    }
}

void ScriptEditField::endTextDrag() {
    DragTextOnDrag = false;
    if (isTextDragSource()) DragSource.clear();
    DragTextSelection.reset();
}

bool ScriptEditField::checkDoubleClick(int x, int y) {
    const auto now = Ticks();
    const bool isDouble = now - lastClickTicks <= GetDblTime() &&
                          std::abs(x - lastMouseUpX) <= kDoubleClickRadius &&
                          std::abs(y - lastMouseUpY) <= kDoubleClickRadius;
    // A third click close enough to the second makes another double click.
    lastClickTicks = static_cast<int>(now);
    lastMouseUpX = x;
    lastMouseUpY = y;
    if (isDouble) handleDoubleClick();
    return isDouble;
}

void ScriptEditField::handleDoubleClick() {
    const auto buffer = TextStorage();
    const int caret = CaretPos();
    // The unit is found from the character at the caret, or the one before it when that is
    // whitespace; charAt is where that character stands.
    int charAt = caret;
    String c = buffer->getCharAt(caret);
    if (IsWhitespace(c)) {
        charAt = std::max(caret - 1, 0);
        c = buffer->getCharAt(charAt);
    }

    int start = 0;
    int length = 0;
    const auto line = lines()->getLine(CaretLine());
    if (line && line->PlaceholderForOffset(caret + 1)) {
        start = caret + 1; // inside the placeholder: the selection change takes it whole
    } else if (IsBlockChar(c)) {
        String partner;
        const bool opening = kOpeningBrackets.find(c) != StringView::npos;
        const int other = opening ? NextBlockChar(c, charAt, partner) : PreviousBlockChar(c, charAt, partner);
        if (other < 0) {
            start = charAt; // no partner: the bracket itself
            length = 1;
        } else if (opening) {
            start = charAt + 1;
            length = other - charAt - 1;
        } else {
            start = other + 1;
            length = charAt - start;
        }
    } else if (IsWhitespace(c)) {
        start = previousNonWhitespace(caret);
        length = nextNonWhitespace(caret, -1) - start;
    } else if (IsAlpha(c)) {
        start = previousNonAlpha(caret);
        length = nextNonAlpha(caret) - start;
    } else {
        start = previousAlpha(caret);
        length = nextAlpha(caret) - start;
    }
    changeSelection(start, length, true);
    Redraw(false);
}

// ---------------------------------------------------------------------------------------------
// Drags

void ScriptEditField::Event_MouseDrag(int x, int y) {
    if (std::abs(lastMouseDownX - x) < kDragDeadZone && std::abs(lastMouseDownY - y) < kDragDeadZone) return;
    Dragging = true;
    if (DragTextOnDrag) {
        HandleTextDrag(x, y);
        return;
    }
    const bool wasIgnoring = IgnoreRepaint();
    setIgnoreRepaint(true);
    // The selection is computed against the scroll position from before this step's scrolling.
    HandleDragOnGutter(x, y);
    HandleVerticalMouseDrag(x, y);
    HandleHorizontalMouseDrag(x, y);
    setIgnoreRepaint(wasIgnoring);
    Redraw(false);
}

void ScriptEditField::HandleDragOnGutter(int x, int y) {
    const auto table = lines();
    const int p = CharPosAtXY(x, y);
    if (selectedLine >= 0 && x < LineNumOffset()) {
        const int L = table->getLineNumberForOffset(p, 0);
        const auto first = table->getLine(std::min(selectedLine, L));
        const auto last = table->getLine(std::max(selectedLine, L));
        if (first && last) {
            changeSelection(first->offset(),
                            last->offset() + last->length() - first->offset() - last->delimiterLength, false);
            return;
        }
    }
    changeSelection(std::min(p, CaretPos()), std::abs(p - CaretPos()), false);
}

void ScriptEditField::HandleVerticalMouseDrag(int x, int y) {
    (void)x;
    if (y >= 0 && y <= height()) return;
    const double rows =
        y < 0 ? static_cast<double>(y) / TextHeight() : static_cast<double>(y - height()) / TextHeight();
    const int step = static_cast<int>(std::lround(rows));
    const auto now = Ticks();
    if (lastDragTicks + kAutoscrollTicks < now) {
        changeScrollValues(ScrollPositionX(), ScrollPosition() + step);
        lastDragTicks = static_cast<int>(now);
    }
}

void ScriptEditField::HandleHorizontalMouseDrag(int x, int y) {
    (void)y;
    if (x < LineNumOffset()) {
        changeScrollValues(ScrollPositionX() + x - LineNumOffset(), ScrollPosition());
    } else if (x > width()) {
        changeScrollValues(ScrollPositionX() + x - width(), ScrollPosition());
    }
}

// ---------------------------------------------------------------------------------------------
// Moves, the wheel and the contextual menu

void ScriptEditField::Event_MouseMove(int x, int y) {
    if (events.MouseMove) events.MouseMove(x, y);
    if (x > LineNumOffset()) {
        if (cursorIsIbeam) return; // set once on entering the text area, not on every move
        setCursor(Qt::IBeamCursor);
        cursorIsIbeam = true;
        if (MouseOverBlock) {
            MouseOverBlock.reset();
            Redraw(false);
        }
        return;
    }
    setCursor(Qt::ArrowCursor);
    cursorIsIbeam = false;
    if (EnableLineFoldings() && HighlightBlocksOnMouseOverGutter && x >= LineNumOffset() - FoldingOffset()) {
        CreateMouseOverBlockHighlight(lines()->getLineNumberForOffset(CharPosAtXY(x, y), 0));
    } else if (MouseOverBlock) {
        MouseOverBlock.reset();
        Redraw(false);
    }
}

bool ScriptEditField::Event_MouseWheel(int x, int y, int deltaX, int deltaY) {
    (void)x;
    (void)y;
    MouseOverBlock.reset();
    changeScrollValues(ScrollPositionX() + kWheelPixels * deltaX, ScrollPosition() + deltaY);
    return false;
}

bool ScriptEditField::Event_ConstructContextualMenu(QMenu* base, int x, int y) {
    if (events.ConstructContextualMenu && events.ConstructContextualMenu(base, x, y)) return true;
    if (!base) return true;
    if (!base->actions().isEmpty()) base->addSeparator();
    // The menu bar's own items, so they carry its captions, shortcuts and enabled states; an item
    // the menu bar lacks is left out.
    for (QAction* item : {EditMenuItems::EditCut(), EditMenuItems::EditCopy(), EditMenuItems::EditPaste(),
                          EditMenuItems::EditClear()}) {
        if (item) base->addAction(item);
    }
    base->addSeparator();
    if (QAction* item = EditMenuItems::EditSelectAll()) base->addAction(item);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Qt's events

void ScriptEditField::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (mMouseClaimed) return; // another button of a click under way
    const QPoint at = event->position().toPoint();
    mContextualClick = event->button() == Qt::RightButton;
    mMouseClaimed = Event_MouseDown(at.x(), at.y());
    mContextualClick = false;
}

void ScriptEditField::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const QPoint at = event->position().toPoint();
    if (mMouseClaimed) {
        Event_MouseDrag(at.x(), at.y());
    } else if (event->buttons() == Qt::NoButton) {
        Event_MouseMove(at.x(), at.y());
    }
}

void ScriptEditField::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!mMouseClaimed || event->buttons() != Qt::NoButton) return;
    mMouseClaimed = false;
    const QPoint at = event->position().toPoint();
    Event_MouseUp(at.x(), at.y());
}

void ScriptEditField::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt turns the second press of a double click into this event instead of a press. The field
    // counts clicks itself at mouse-up, so it is an ordinary press: its release must follow it.
    mousePressEvent(event);
}

void ScriptEditField::wheelEvent(QWheelEvent* event) {
    event->accept();
    // Qt reports eighths of a degree, positive away from the user and to the left; the field's
    // units are whole notches, positive down and right. Fine-grained devices add up to notches.
    mWheelRemainderX -= event->angleDelta().x();
    mWheelRemainderY -= event->angleDelta().y();
    const int units = kEighthsPerWheelUnit;
    const int deltaX = mWheelRemainderX / units;
    const int deltaY = mWheelRemainderY / units;
    mWheelRemainderX -= deltaX * units;
    mWheelRemainderY -= deltaY * units;
    if (deltaX == 0 && deltaY == 0) return;
    const QPoint at = event->position().toPoint();
    Event_MouseWheel(at.x(), at.y(), deltaX, deltaY);
}

void ScriptEditField::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (mContextualMenu) mContextualMenu->close();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    mContextualMenu = menu;
    // The Edit items show their state as they are, not as the menu bar last left them: a menu of
    // the bar is brought up to date before it shows, and so is this one before it is built.
    EditMenuItems::PrepareMenus();
    Event_ConstructContextualMenu(menu, event->pos().x(), event->pos().y());
    if (menu->actions().isEmpty()) {
        menu->deleteLater();
        return;
    }
    menu->popup(event->globalPos());
}

void ScriptEditField::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    setMouseTracking(true);
}
