// PushButton.cpp — clicks reported as the framework's event.
#include "platform/PushButton.h"

#include "platform/QtString.h"

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (Action) Action();
    });
}

String PushButton::Caption() const {
    return FromQString(text());
}

void PushButton::setCaption(StringView caption) {
    setText(ToQString(caption));
}
