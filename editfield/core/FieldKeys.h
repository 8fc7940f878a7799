// FieldKeys.h — the one place where a key of the keyboard becomes a key of the field. The field
// dispatches on the code of a key's first character, as the scripts' original platform reported
// keys; this map gives every editing key its code from the key itself, never from the text a
// modifier makes it produce, so Ctrl+H is a letter with Command held and not a Backspace.
// Modifiers: Command is Ctrl, Option is Alt, Control is Meta.
#pragma once
#include "platform/Strings.h"

#include <QString>
#include <QtCore/qnamespace.h>

namespace FieldKeys {

constexpr char32_t kHome = 1;
constexpr char32_t kEnter = 3; // the keypad's Enter
constexpr char32_t kEnd = 4;
constexpr char32_t kBackspace = 8;
constexpr char32_t kTab = 9;
constexpr char32_t kPageUp = 11;
constexpr char32_t kPageDown = 12;
constexpr char32_t kReturn = 13;
constexpr char32_t kFunctionKey = 16;
constexpr char32_t kEscape = 27;
constexpr char32_t kLeft = 28;
constexpr char32_t kRight = 29;
constexpr char32_t kUp = 30;
constexpr char32_t kDown = 31;
constexpr char32_t kDelete = 127;

/// The field's key for a press of Qt key `key` that produced `text`: the code above for an
/// editing key, the typed text otherwise, or the key's own character when the text is a control
/// character (Ctrl+A gives "a"). Empty for a key the field does not take: a modifier pressed
/// alone, a key that types nothing and has no code, or a key pressed with Alt (not AltGr) that
/// would type (Alt keeps only the moves, deletions, scrolling keys and Tab).
[[nodiscard]] String FromQt(int key, Qt::KeyboardModifiers modifiers, const QString& text);

} // namespace FieldKeys
