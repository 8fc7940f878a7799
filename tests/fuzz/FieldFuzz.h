// FieldFuzz.h — the field-level target: a real, shown ScriptEditField with its background
// highlighter running, driven by keys, clicks, edits, selections, undo and redo, folding,
// definition switches, the clipboard and Find, and compared after every step with a plain string
// and, for its longest line's width, with a fresh field.
#pragma once
#include "FuzzCase.h"

namespace FieldFuzz {

/// Draws `count` operations from `seed`; the thread slice comes from the seed too.
FuzzCase Generate(std::uint64_t seed, int count);
/// Runs the case; throws Finding at the first difference or broken rule. Returns the number of
/// operations run.
long long Run(const FuzzCase& c);
/// Every exception that reached the application while a case ran is reported through here.
void ReportUnhandled(const std::string& what);

} // namespace FieldFuzz
