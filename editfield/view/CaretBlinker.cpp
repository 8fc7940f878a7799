// CaretBlinker.cpp — each tick repaints the caret line of a field that still exists.
#include "editfield/view/CaretBlinker.h"

#include "editfield/core/ScriptEditField.h"

CaretBlinker::CaretBlinker(ScriptEditField* field) : Reference(field) {
    Action = [this] {
        if (ScriptEditField* field = owner()) field->Redraw(true);
    };
    setPeriod(500);
    setMode(kModeMultiple);
}
