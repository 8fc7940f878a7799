// ScriptEditFieldDrag.cpp — text drags out of and into the field: the selection is dragged with a
// picture of its text; a drop within the same field moves the text, a drop from another field or
// program inserts it, and a drop onto the dragged text itself does nothing. The source's drag runs
// inside Qt's drag loop, so its end, however it came, is where the drag state is cleared.
#include "editfield/core/ScriptEditField.h"
#include "platform/DragItem.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "text/DataRange.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <algorithm>

namespace {

/// Characters of the selection that the drag picture shows.
constexpr std::size_t kDragLabelLength = 200;

/// What a field offers for a drag it accepts: a move of its own text, a copy of anything else, so
/// that no other program deletes text it let us have.
void AcceptDrag(QDropEvent* event, bool fromItself) {
    const Qt::DropAction wanted = fromItself ? Qt::MoveAction : Qt::CopyAction;
    if (event->possibleActions() & wanted) {
        event->setDropAction(wanted);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The source

bool ScriptEditField::isTextDragSource() const {
    return DragSource.data() == this && DragTextSelection != nullptr;
}

void ScriptEditField::HandleTextDrag(int x, int y) {
    (void)x; // the picture is centred on the pointer wherever the drag starts
    (void)y;
    if (DragTextSelection) return; // this click's drag has run already
    DragTextSelection = std::make_shared<DataRange>(SelStart(), SelLength());
    DragItem item(this);
    item.setText(SelText());
    item.setPicture(SelectedTextDragImage());
    DragSource = this;

    const QPointer<ScriptEditField> alive(this);
    item.Drag();
    if (!alive) return; // the window closed while the drag ran

    // Qt's drag took the button's release, wherever it happened (over the gutter, outside the
    // window, or never, after Escape): the click and the drag end here.
    mMouseClaimed = false;
    Dragging = false;
    endTextDrag();
    InvalidateAllLines();
    Redraw(false);
}

String ScriptEditField::DragLabel(const String& selected) {
    String label = selected.substr(0, kDragLabelLength) + U" ";
    if (selected.size() > kDragLabelLength) label += U"...";
    return label;
}

std::shared_ptr<Picture> ScriptEditField::SelectedTextDragImage() {
    const String label = DragLabel(SelText());
    const auto measure = tmpPicture()->Graphics();
    const int w = std::min(static_cast<int>(measure->StringWidth(label + U" ")), width());
    const int h = static_cast<int>(measure->StringHeight(label, w));
    auto picture = std::make_shared<Picture>(w, h, 32);
    const auto g = picture->Graphics();
    g->setTextSize(TextSize());
    g->setTextFont(TextFont());
    g->DrawString(label, 0, g->TextAscent(), w, false);
    // Only the letters are opaque: the picture stands centred on the pointer, and the drop caret
    // drawn there must show through it.
    const auto mask = picture->Mask(true)->Graphics();
    mask->setForeColor(Color(0xFFFFFF));
    mask->FillRect(0, 0, w, h);
    mask->setForeColor(Color(0x000000));
    mask->setTextSize(TextSize());
    mask->setTextFont(TextFont());
    mask->DrawString(label, 0, mask->TextAscent(), w, false);
    return picture;
}

// ---------------------------------------------------------------------------------------------
// The target

bool ScriptEditField::Event_DragEnter(DragItem& obj, int action) {
    (void)action;
    // Refused here rather than at the drop, so that the pointer shows it while the drag is over.
    if (ReadOnly() || !obj.TextAvailable()) return true;
    setFocus(Qt::OtherFocusReason);
    return false;
}

bool ScriptEditField::Event_DragOver(int x, int y, DragItem& obj, int action) {
    (void)action;
    if (ReadOnly() || !obj.TextAvailable()) return true;
    DragTextPos = std::max(CharPosAtXY(x, y), 0);
    // The source keeps its selection, so that the text being dragged stays marked.
    if (!isTextDragSource()) changeSelection(DragTextPos, 0, false);
    CaretState = true; // the paint below draws the caret, without a blink
    Redraw(false);
    return false;
}

void ScriptEditField::Event_DropObject(DragItem& obj, int action) {
    (void)action;
    if (ReadOnly() || !obj.TextAvailable()) return;
    const String text = obj.Text();
    const bool same = isTextDragSource();
    const std::shared_ptr<DataRange> R = same ? DragTextSelection : nullptr;
    const int at = std::clamp(DragTextPos, 0, TextLength());
    if (R && R->offset() <= at && at <= R->EndOffset()) return; // onto the dragged text itself

    const bool wasIgnoring = IgnoreRepaint();
    setIgnoreRepaint(true);
    // A group of its own, closed again at once: one Undo takes back a move whole, and typing that
    // follows the drop starts a group of its own.
    CurrentEventID = NewEventID();
    if (R) Remove(R->offset(), R->length(), false);
    Insert(R && at > R->offset() ? at - R->length() : at, text);
    // The insertion left the caret behind the new text; the range before it is what was dropped.
    changeSelection(SelStart(), -static_cast<int>(text.size()), false);
    CurrentEventID = 0;
    setIgnoreRepaint(wasIgnoring);

    if (!same) {
        // The text came from elsewhere: whatever drag was running has ended with this drop.
        DragTextOnDrag = false;
        DragSource.clear();
        DragTextSelection.reset();
        InvalidateAllLines();
    }
    setFocus(Qt::OtherFocusReason);
    Redraw(false);
}

// ---------------------------------------------------------------------------------------------
// Qt's events

void ScriptEditField::dragEnterEvent(QDragEnterEvent* event) {
    DragItem obj(event->mimeData());
    if (Event_DragEnter(obj, static_cast<int>(event->proposedAction()))) {
        event->ignore();
        return;
    }
    AcceptDrag(event, isTextDragSource());
}

void ScriptEditField::dragMoveEvent(QDragMoveEvent* event) {
    DragItem obj(event->mimeData());
    const QPoint at = event->position().toPoint();
    if (Event_DragOver(at.x(), at.y(), obj, static_cast<int>(event->proposedAction()))) {
        event->ignore();
        return;
    }
    AcceptDrag(event, isTextDragSource());
}

void ScriptEditField::dropEvent(QDropEvent* event) {
    DragItem obj(event->mimeData());
    if (ReadOnly() || !obj.TextAvailable()) {
        event->ignore();
        return;
    }
    // The last drag-over saw the same point; taken again in case no move came between.
    const QPoint at = event->position().toPoint();
    DragTextPos = std::max(CharPosAtXY(at.x(), at.y()), 0);
    AcceptDrag(event, isTextDragSource());
    Event_DropObject(obj, static_cast<int>(event->dropAction()));
}
