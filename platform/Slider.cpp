// Slider.cpp — value changes reported as the framework's event.
#include "platform/Slider.h"

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        if (ValueChanged) ValueChanged();
    });
}
