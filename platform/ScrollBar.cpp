// ScrollBar.cpp — value changes reported as the framework's event; orientation from the frame.
#include "platform/ScrollBar.h"

#include <QResizeEvent>

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        if (ValueChanged) ValueChanged();
    });
}

void ScrollBar::resizeEvent(QResizeEvent* event) {
    const QSize size = event->size();
    setOrientation(size.width() > size.height() ? Qt::Horizontal : Qt::Vertical);
    QScrollBar::resizeEvent(event);
}
