// ScriptEditFieldLink.cpp — each call goes to the field while it exists.
#include "editfield/core/ScriptEditFieldLink.h"

#include "editfield/core/ScriptEditField.h"

// QPointer clears itself when the field is destroyed, so data() returns null and the message is
// dropped rather than sent to a deleted widget.
void ScriptEditFieldLink::receiveMessage(const std::shared_ptr<Message>& message) {
    if (ScriptEditField* field = mField.data()) field->receiveMessage(message);
}

bool ScriptEditFieldLink::EnableLineFoldings() {
    // The pointer is read once into a local, so the null test and the call use the same value.
    ScriptEditField* const field = mField.data();
    return field != nullptr && field->EnableLineFoldings();
}

std::shared_ptr<ModifiedLineRange> ScriptEditFieldLink::VisibleLineRange() {
    ScriptEditField* const field = mField.data();
    return field != nullptr ? field->VisibleLineRange() : nullptr;
}

void ScriptEditFieldLink::InvalidateLine(int index) {
    if (ScriptEditField* field = mField.data()) field->InvalidateLine(index);
}

std::shared_ptr<LineManager> ScriptEditFieldLink::lines() {
    ScriptEditField* const field = mField.data();
    return field != nullptr ? field->lines() : nullptr;
}

std::shared_ptr<LineHighlighter> ScriptEditFieldLink::highlighter() {
    // The field's highlighter() makes and registers a highlighter when the field holds none, so
    // this call can create one.
    ScriptEditField* const field = mField.data();
    return field != nullptr ? field->highlighter() : nullptr;
}
