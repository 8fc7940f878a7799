// Keyboard.cpp — modifier queries over QGuiApplication.
#include "platform/Keyboard.h"

#include <QGuiApplication>

namespace {
// While set, this value answers both the event-time and the live queries, so no window system is
// needed; std::nullopt hands both back to Qt.
std::optional<Qt::KeyboardModifiers> gTestModifiers;
} // namespace

// Reads the state Qt stored with the last event it took from the queue, whereas Async below asks
// the window system afresh each time.
Qt::KeyboardModifiers Keyboard::Current() {
    return gTestModifiers ? *gTestModifiers : QGuiApplication::keyboardModifiers();
}

Qt::KeyboardModifiers Keyboard::Async() {
    return gTestModifiers ? *gTestModifiers : QGuiApplication::queryKeyboardModifiers();
}

bool Keyboard::ShiftKey() {
    return Current().testFlag(Qt::ShiftModifier);
}
bool Keyboard::OptionKey() {
    return Current().testFlag(Qt::AltModifier);
}
bool Keyboard::OSKey() {
    // Qt's Ctrl flag stands for the Command key here and Meta for Control, in the async queries
    // too.
    return Current().testFlag(Qt::ControlModifier);
}
bool Keyboard::ControlKey() {
    return Current().testFlag(Qt::MetaModifier);
}

bool Keyboard::AsyncShiftKey() {
    return Async().testFlag(Qt::ShiftModifier);
}
bool Keyboard::AsyncOptionKey() {
    return Async().testFlag(Qt::AltModifier);
}
bool Keyboard::AsyncOSKey() {
    return Async().testFlag(Qt::ControlModifier);
}
bool Keyboard::AsyncControlKey() {
    return Async().testFlag(Qt::MetaModifier);
}

void Keyboard::SetTestModifiers(std::optional<Qt::KeyboardModifiers> modifiers) noexcept {
    gTestModifiers = modifiers;
}
