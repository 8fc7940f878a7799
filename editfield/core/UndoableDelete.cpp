// UndoableDelete.cpp — a removal taken back and done again through the field's own editing.
#include "editfield/core/UndoableDelete.h"

#include "editfield/core/ScriptEditField.h"

#include <algorithm>

UndoableDelete::UndoableDelete(ScriptEditField* owner, int offset, String removedText, int oldCaretPos,
                               int eventID)
    : Reference(owner), oldCaretPos(oldCaretPos), offset(offset), text(std::move(removedText)) {
    setEventID(eventID);
}

void UndoableDelete::Undo() {
    ScriptEditField* const field = owner();
    // The QPointer reads nil once the field is destroyed, so a step that outlives its field
    // returns without effect.
    if (field == nullptr) return;
    field->Insert(offset, text);
    // Clamped to the present length: an old caret of 50 in a text now 40 characters long lands at
    // 40.
    field->setSelStart(std::clamp(oldCaretPos, 0, field->TextLength()));
}

void UndoableDelete::Redo() {
    ScriptEditField* const field = owner();
    if (field == nullptr) return;
    field->Remove(offset, static_cast<int>(text.size()), true);
    field->setSelStart(std::clamp(field->CaretPos(), 0, field->TextLength()));
}
