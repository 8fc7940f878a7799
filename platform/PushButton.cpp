// PushButton.cpp — clicks reported as the framework's event. Qt presses a default button only in
// dialogs; here the button watches its window instead: a Return or Enter that the focused control
// leaves unhandled travels up to the window, where the button takes it.
#include "platform/PushButton.h"

#include "platform/QtString.h"

#include <QKeyEvent>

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

String PushButton::HelpTag() const {
    return FromQString(toolTip());
}

void PushButton::setHelpTag(StringView tag) {
    setToolTip(ToQString(tag));
}

void PushButton::setDefault(bool on) {
    QPushButton::setDefault(on);
    WatchWindow();
}

bool PushButton::event(QEvent* event) {
    // The button is usually made first and put into its window afterwards.
    if (event->type() == QEvent::ParentChange) WatchWindow();
    return QPushButton::event(event);
}

void PushButton::WatchWindow() {
    if (mWatched) mWatched->removeEventFilter(this);
    mWatched = isDefault() ? window() : nullptr;
    if (mWatched) mWatched->installEventFilter(this);
}

bool PushButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mWatched && event->type() == QEvent::KeyPress && isDefault()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (enter && modifiers == Qt::NoModifier && isEnabled() && isVisible()) {
            click();
            return true;
        }
    }
    return QPushButton::eventFilter(watched, event);
}
