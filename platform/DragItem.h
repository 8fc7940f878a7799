// DragItem.h — the framework's drag item over Qt's drag and drop: the plain text a drag carries, the
// picture shown at the pointer while it runs, and the run of a drag that a control starts. The same
// class reads what a drag arriving at a control carries.
#pragma once
#include "platform/Strings.h"

#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QtCore/qnamespace.h>

#include <functional>
#include <memory>

class Picture;
class QDrag;
class QMimeData;
class QWidget;

class DragItem {
public:
    /// A drag that `source` starts; it carries nothing until given text.
    explicit DragItem(QWidget* source);
    /// What an arriving drag carries; `data` belongs to Qt's drag event and must outlive the item.
    explicit DragItem(const QMimeData* data);
    ~DragItem();
    DragItem(const DragItem&) = delete; // owns the data it hands to Qt's drag
    DragItem& operator=(const DragItem&) = delete;

    /// True when the drag carries plain text (an empty text counts).
    [[nodiscard]] bool TextAvailable() const;
    /// The plain text, its line ends made CR unless the program itself started the drag; "" when
    /// there is none.
    [[nodiscard]] String Text() const;
    /// Only for a drag this item starts: other programs get it with LF line ends.
    void setText(StringView text);
    /// The picture shown under the pointer, centred on it; nil leaves the window system's own.
    void setPicture(const std::shared_ptr<Picture>& picture);

    /// Runs the drag until it is dropped or abandoned (Escape, or a release where nothing takes
    /// it). Qt's drag takes the button's release: the source sees no mouse-up afterwards. The
    /// action the target took: copy, move, or none.
    Qt::DropAction Drag();

    /// From now on every Drag runs through `runner` instead of the window system, until cleared
    /// with nullptr: a test delivers the drag's events itself. The runner gets the prepared drag.
    using Runner = std::function<Qt::DropAction(QDrag& drag)>;
    static void SetTestRunner(Runner runner);

private:
    QPointer<QWidget> mSource;
    std::unique_ptr<QMimeData> mOwnData; /// a starting drag's data, handed to Qt by Drag
    const QMimeData* mData = nullptr;    /// what Text reads: mOwnData, or an arriving drag's data
    QPixmap mPixmap;
    QPoint mHotSpot;
};
