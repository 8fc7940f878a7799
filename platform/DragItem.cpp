// DragItem.cpp — plain text and a picture through Qt's drag and drop.
#include "platform/DragItem.h"

#include "platform/Picture.h"
#include "platform/TextMimeData.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

namespace {

DragItem::Runner& TestRunner() {
    static DragItem::Runner runner;
    return runner;
}

} // namespace

DragItem::DragItem(QWidget* source) : mSource(source), mOwnData(std::make_unique<QMimeData>()) {
    mData = mOwnData.get();
}

DragItem::DragItem(const QMimeData* data) : mData(data) {}

DragItem::~DragItem() = default;

bool DragItem::TextAvailable() const {
    return mData != nullptr && HasText(*mData);
}

String DragItem::Text() const {
    return mData != nullptr ? TakeText(*mData) : String();
}

void DragItem::setText(StringView text) {
    if (mOwnData) PutText(*mOwnData, text);
}

void DragItem::setPicture(const std::shared_ptr<Picture>& picture) {
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) {
        mPixmap = QPixmap();
        return;
    }
    mPixmap = picture->ToQPixmap();
    mHotSpot = QPoint(picture->Width() / 2, picture->Height() / 2);
}

Qt::DropAction DragItem::Drag() {
    if (!mSource || !mOwnData) return Qt::IgnoreAction;
    // Qt deletes a drag it ran itself once the drag is over, so the drag is made on the heap with
    // its source as parent and never deleted here.
    auto* drag = new QDrag(mSource.data());
    drag->setMimeData(mOwnData.release());
    mData = drag->mimeData();
    if (!mPixmap.isNull()) {
        drag->setPixmap(mPixmap);
        drag->setHotSpot(mHotSpot);
    }
    if (const Runner& runner = TestRunner()) {
        const QPointer<QDrag> guard(drag);
        const Qt::DropAction action = runner(*drag);
        mData = nullptr; // the data goes with the drag
        if (guard) guard->deleteLater();
        return action;
    }
    // A copy by default; the target may take a move instead, for text dragged within itself.
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    mData = nullptr;
    return action;
}

void DragItem::SetTestRunner(Runner runner) {
    TestRunner() = std::move(runner);
}
