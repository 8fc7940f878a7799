// ScrollBar.h — the framework's scroll bar: a range with a value, raising ValueChanged whenever
// the value moves. Its orientation follows its shape, as a stored layout gives only a frame.
#pragma once
#include <QScrollBar>

#include <functional>

class ScrollBar : public QScrollBar {
public:
    explicit ScrollBar(QWidget* parent = nullptr);

    [[nodiscard]] int Minimum() const { return minimum(); }
    void setMinimum(int value) { QScrollBar::setMinimum(value); }
    [[nodiscard]] int Maximum() const { return maximum(); }
    void setMaximum(int value) { QScrollBar::setMaximum(value); }
    [[nodiscard]] int Value() const { return value(); }
    void setValue(int value) { QScrollBar::setValue(value); }
    [[nodiscard]] int LineStep() const { return singleStep(); }
    void setLineStep(int step) { setSingleStep(step); }
    [[nodiscard]] int PageStep() const { return pageStep(); }
    void setPageStep(int step) { QScrollBar::setPageStep(step); }
    /// Whether dragging the thumb changes the value as it moves (True) or only on release.
    [[nodiscard]] bool LiveScroll() const { return hasTracking(); }
    void setLiveScroll(bool on) { setTracking(on); }
    /// Whether Tab reaches the bar. A click never takes the keyboard: a bar scrolls what another
    /// control shows, and that control keeps the keys while the user scrolls.
    [[nodiscard]] bool AcceptFocus() const { return focusPolicy() != Qt::NoFocus; }
    void setAcceptFocus(bool on) { setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus); }

    /// Raised after every change of Value, by the user or by code.
    std::function<void()> ValueChanged;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
