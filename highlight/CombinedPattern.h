// CombinedPattern.h — the bookkeeping every level of a syntax definition shares: its children's
// patterns joined as one alternation of capture groups, and the group number that wraps each
// child, so that one search finds the next token of any child and names the child that matched.
#pragma once
#include "platform/RegEx.h"
#include "platform/RegExMatch.h"
#include "platform/Strings.h"

#include <vector>

namespace CombinedPattern {

/// Appends `child` as one more alternative "(" child ")" to `pattern`. The group count comes from
/// the engine itself, so the recorded numbers always agree with the groups a match reports.
/// Raises RegExException when the child or the grown pattern does not compile; nothing changes
/// then. A child with an empty pattern gets an alternative that never matches: an empty one
/// would match the empty text everywhere and hide the text around it.
void Append(String& pattern, int& groupCount, std::vector<int>& groupIndex, const String& child,
            const RegExOptions& options);

/// Index of the child whose wrapping group took part in `match`; -1 when none did. Only one
/// wrapping group can take part, since the alternatives exclude each other.
[[nodiscard]] int MatchedChild(const RegExMatch& match, const std::vector<int>& groupIndex);
/// The same for the last match `scanner` found in place.
[[nodiscard]] int MatchedChild(const RegEx& scanner, const std::vector<int>& groupIndex);

/// Raises RegExException when `pattern` does not compile on its own.
void Check(const String& pattern, const RegExOptions& options);

} // namespace CombinedPattern
