// ScriptEditFieldSeams.cpp — the operations of the editing core that the completion and display
// steps fill in. Each body here is the least the editing core needs of it now, and each SEAM
// line says what replaces it.
#include "editfield/core/ScriptEditField.h"
#include "text/LineManager.h"

#include <algorithm>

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

// ---------------------------------------------------------------------------------------------
// Scrolling that the keys ask for. SEAM: the display step's coordinates and scrolling replace
// every body below (and their declarations in the header's keyboard block).

int ScriptEditField::MaxVisibleLines() {
    return std::min(height() / TextHeight(), lines()->Count());
}

void ScriptEditField::changeScrollValues(int x, int row) {
    (void)x; // SEAM: clamp and apply the scroll position
    (void)row;
}

void ScriptEditField::PageUp() {} // SEAM: one page up without moving the caret

void ScriptEditField::PageDown() {} // SEAM: one page down without moving the caret

void ScriptEditField::ScrollHome() {} // SEAM: to the top without moving the caret

void ScriptEditField::ScrollEnd() {} // SEAM: to the bottom without moving the caret
