// ScriptEditFieldSeams.cpp — the operations of the editing core that the completion and display
// steps fill in. Each body here is the least the editing core needs of it now, and each SEAM
// line says what replaces it.
#include "editfield/core/ScriptEditField.h"

void ScriptEditField::AutocompleteEOL() {} // SEAM: the grey completion hint at a line end

void ScriptEditField::AutocompleteManual() {} // SEAM: accept the hint or open the completion popup

void ScriptEditField::AutocompleteCancelled(bool takeFocus) {
    (void)takeFocus; // SEAM: completion forgets its popup
}

void ScriptEditField::AutocompleteOptionSelected(const String& option) {
    (void)option; // SEAM: completion inserts the option
}

std::shared_ptr<AutocompleteOptions> ScriptEditField::CurrentAutocompleteOptions() {
    return mCurrentAutocompleteOptions; // SEAM: completion fetches them first
}
