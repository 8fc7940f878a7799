// CaretBlinker.cpp — each tick repaints the caret line of a field that still exists.
#include "editfield/core/CaretBlinker.h"

#include "editfield/core/ScriptEditField.h"

#include <QGuiApplication>
#include <QStyleHints>

CaretBlinker::CaretBlinker(ScriptEditField* field) : Reference(field) {
    Action = [this] {
        if (ScriptEditField* field = owner()) field->Redraw(true);
    };
    setPeriod(Blinks() ? QGuiApplication::styleHints()->cursorFlashTime() / 2 : 500);
    setMode(Blinks() ? kModeMultiple : kModeOff);
}

bool CaretBlinker::Blinks() {
    // The desktop's setting: a whole on-off cycle, 1000 ms unless the user chose otherwise; 0
    // for a caret that does not blink.
    return QGuiApplication::styleHints()->cursorFlashTime() > 0;
}
