// Slider.h — the framework's slider: a range with a value and a thumb, raising ValueChanged
// whenever the value moves.
#pragma once
#include "platform/ControlOpenEvent.h"
#include <QSlider>

#include <functional>

class Slider : public QSlider, public ControlOpenEvent {
public:
    explicit Slider(QWidget* parent = nullptr);

    [[nodiscard]] int Minimum() const { return minimum(); }
    void setMinimum(int value) { QSlider::setMinimum(value); }
    [[nodiscard]] int Maximum() const { return maximum(); }
    void setMaximum(int value) { QSlider::setMaximum(value); }
    [[nodiscard]] int Value() const { return value(); }
    void setValue(int value) { QSlider::setValue(value); }
    [[nodiscard]] int LineStep() const { return singleStep(); }
    void setLineStep(int step) { setSingleStep(step); }
    [[nodiscard]] int PageStep() const { return pageStep(); }
    void setPageStep(int step) { QSlider::setPageStep(step); }
    [[nodiscard]] bool LiveScroll() const { return hasTracking(); }
    void setLiveScroll(bool on) { setTracking(on); }

    /// Raised after every change of Value, by the user or by code.
    std::function<void()> ValueChanged;
};
