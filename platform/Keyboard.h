// Keyboard.h — the framework's Keyboard object: which modifier keys are down, read when asked rather
// than taken from an event. The Mac keys map to a PC keyboard as Command = Ctrl, Option = Alt and
// Control = Meta.
#pragma once
#include <QtCore/qnamespace.h>

#include <optional>

class Keyboard {
public:
    Keyboard() = delete; // a namespace of queries, as the framework's global object is used

    /// The state as of the event being handled (Qt updates it as events are taken from the queue).
    [[nodiscard]] static bool ShiftKey();
    [[nodiscard]] static bool OptionKey();
    /// The Command key.
    [[nodiscard]] static bool OSKey();
    [[nodiscard]] static bool CommandKey() { return OSKey(); }
    [[nodiscard]] static bool ControlKey();

    /// The state of the keys at this moment, asked of the window system.
    [[nodiscard]] static bool AsyncShiftKey();
    [[nodiscard]] static bool AsyncOptionKey();
    [[nodiscard]] static bool AsyncOSKey();
    [[nodiscard]] static bool AsyncCommandKey() { return AsyncOSKey(); }
    [[nodiscard]] static bool AsyncControlKey();

    /// Makes every query answer from `modifiers` (Qt's names) until cleared with std::nullopt.
    static void SetTestModifiers(std::optional<Qt::KeyboardModifiers> modifiers) noexcept;

private:
    static Qt::KeyboardModifiers Current();
    static Qt::KeyboardModifiers Async();
};
