// StorageFuzz.h — the storage-level target: a gap buffer and its line table, with block marks
// and folding, driven by random edits and compared after every step with a plain string.
#pragma once
#include "FuzzCase.h"

namespace StorageFuzz {

/// Draws `count` operations from `seed`.
FuzzCase Generate(std::uint64_t seed, int count);
/// Runs the case; throws Finding (with the step) at the first difference or broken rule.
/// Returns the number of operations run.
long long Run(const FuzzCase& c);

} // namespace StorageFuzz
