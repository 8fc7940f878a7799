// FieldKeys.cpp — Qt's keys to the field's keys.
#include "editfield/core/FieldKeys.h"

#include "platform/QtString.h"

namespace FieldKeys {

namespace {

/// The code of an editing key; 0 for a key that types text or nothing.
char32_t EditingCode(int key) {
    switch (key) {
    case Qt::Key_Backspace:
        return kBackspace;
    case Qt::Key_Delete:
        return kDelete;
    case Qt::Key_Home:
        return kHome;
    case Qt::Key_End:
        return kEnd;
    case Qt::Key_PageUp:
        return kPageUp;
    case Qt::Key_PageDown:
        return kPageDown;
    case Qt::Key_Left:
        return kLeft;
    case Qt::Key_Right:
        return kRight;
    case Qt::Key_Up:
        return kUp;
    case Qt::Key_Down:
        return kDown;
    case Qt::Key_Escape:
        return kEscape;
    case Qt::Key_Return:
        return kReturn;
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kTab;
    default:
        break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return kFunctionKey;
    return 0;
}

bool IsControlCharacter(char32_t c) {
    return c < 32 || c == 127;
}

} // namespace

String FromQt(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    const char32_t code = EditingCode(key);
    // Alt has no characters of its own on this platform: the text that comes with it is the
    // plain key's, and the press is meant for the window's menus and shortcuts. AltGr's
    // characters arrive without Alt, or with the group switch when a layout reports both.
    const bool alt = modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::GroupSwitchModifier);
    if (alt && (code == 0 || code == kReturn || code == kEnter)) return {};
    if (code != 0) return String(1, code);
    const String typed = FromQString(text);
    if (!typed.empty() && !IsControlCharacter(typed[0])) return typed;
    // A held Command or Control turns a letter's text into a control character (or none at all);
    // the field still gets the letter, so it can leave the command to the menus.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        char32_t c = static_cast<char32_t>(key);
        if (c >= U'A' && c <= U'Z' && !modifiers.testFlag(Qt::ShiftModifier)) c = c - U'A' + U'a';
        return String(1, c);
    }
    return {};
}

} // namespace FieldKeys
