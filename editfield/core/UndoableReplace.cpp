// UndoableReplace.cpp — a replacement taken back and done again through the field's own editing.
#include "editfield/core/UndoableReplace.h"

#include "editfield/core/ScriptEditField.h"

#include <algorithm>

UndoableReplace::UndoableReplace(ScriptEditField* owner, int offset, String originalText, String newText,
                                 int oldCaretPos, int eventID)
    : Reference(owner), oldCaretPos(oldCaretPos), offset(offset), text(std::move(newText)),
      originalText(std::move(originalText)) {
    setEventID(eventID);
}

void UndoableReplace::Undo() {
    ScriptEditField* const field = owner();
    if (field == nullptr) return;
    // Replaces the new text's length with the original; for an insertion the original is empty, so
    // with offset 4 and text "ab" this removes the characters at 4 and 5.
    field->Replace(offset, static_cast<int>(text.size()), originalText, -1);
    field->setSelStart(std::clamp(oldCaretPos, 0, field->TextLength()));
}

void UndoableReplace::Redo() {
    ScriptEditField* const field = owner();
    if (field == nullptr) return;
    // The reverse of Undo: the original's length gives way to the new text, and the caret is only
    // clamped where Replace left it.
    field->Replace(offset, static_cast<int>(originalText.size()), text, -1);
    field->setSelStart(std::clamp(field->CaretPos(), 0, field->TextLength()));
}
