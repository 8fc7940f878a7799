// ScriptEditFieldSeams.cpp — the operations of the editing core that the typing, completion and
// bracket-matching steps fill in. Each body here is the least the editing core needs of it now,
// and each SEAM line says what replaces it.
#include "editfield/core/ScriptEditField.h"

bool ScriptEditField::IsBlockChar(const String& text) {
    return text.find_first_of(U"()[]{}") != String::npos;
}

void ScriptEditField::HighlightOpeningBlock(const String& closing, int offset) {
    (void)closing; // SEAM: bracket matching marks the opening partner
    (void)offset;
}

void ScriptEditField::HighlightClosingBlock(const String& opening, int offset) {
    (void)opening; // SEAM: bracket matching marks the closing partner
    (void)offset;
}

void ScriptEditField::AutocompleteEOL() {} // SEAM: the grey completion hint at a line end

void ScriptEditField::AutocompleteCancelled(bool takeFocus) {
    (void)takeFocus; // SEAM: completion forgets its popup
}

void ScriptEditField::AutocompleteOptionSelected(const String& option) {
    (void)option; // SEAM: completion inserts the option
}

std::shared_ptr<AutocompleteOptions> ScriptEditField::CurrentAutocompleteOptions() {
    return mCurrentAutocompleteOptions; // SEAM: completion fetches them first
}

bool ScriptEditField::HandleKeyDown(const String& key) {
    (void)key; // SEAM: keyboard input
    return false;
}
