// CheckBox.cpp — value changes reported as the framework's event.
#include "platform/CheckBox.h"

#include "platform/QtString.h"

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QAbstractButton::toggled, this, [this] {
        if (Action) Action();
    });
}

String CheckBox::Caption() const {
    return FromQString(text());
}

void CheckBox::setCaption(StringView caption) {
    setText(ToQString(caption));
}
