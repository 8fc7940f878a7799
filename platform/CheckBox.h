// CheckBox.h — the framework's check box: a caption and a value, raising Action whenever the
// value changes, by a click or by code.
#pragma once
#include "platform/ControlOpenEvent.h"
#include "platform/Strings.h"

#include <QCheckBox>

#include <functional>

class CheckBox : public QCheckBox, public ControlOpenEvent {
public:
    explicit CheckBox(QWidget* parent = nullptr);

    [[nodiscard]] String Caption() const;
    void setCaption(StringView caption);
    [[nodiscard]] bool Value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }

    std::function<void()> Action;
};
