// CaretBlinker.h — the timer that makes a field's caret blink: every 500 ms (half the desktop's
// cursor flash time) it asks its field to repaint the caret line. It reaches the field through a checked
// reference, so a tick after the field is gone does nothing.
#pragma once
#include "platform/Timer.h"

#include <QPointer>

class ScriptEditField;

class CaretBlinker : public Timer {
public:
    /// Bound to `field` and running (repeating, 500 ms) from the start, unless carets do not blink.
    explicit CaretBlinker(ScriptEditField* field);
    /// False when the desktop asks for a caret that does not blink; it then stays shown.
    [[nodiscard]] static bool Blinks();

private:
    /// The field, or nil once it has been destroyed.
    [[nodiscard]] ScriptEditField* owner() const { return Reference.data(); }

    QPointer<ScriptEditField> Reference;
};
