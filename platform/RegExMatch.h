// RegExMatch.h — one match of a RegEx: the whole match and each capture group, with their
// texts and character offsets in the searched text.
#pragma once
#include "platform/Strings.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class RegExMatch {
public:
    /// `groups` holds [start, end) character offsets for group 0 up to the pattern's last group;
    /// an unset group is {-1, -1}. `setCount` is one more than the highest group that took part.
    RegExMatch(std::shared_ptr<const String> target,
               std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> groups, int setCount);

    /// One more than the number of the highest capture group that took part in the match.
    [[nodiscard]] int SubExpressionCount() const noexcept { return mSetCount; }
    /// Text of group `i` (0 is the whole match); "" for a group that did not take part.
    /// Raises OutOfBoundsException when the pattern has no group `i`.
    [[nodiscard]] String SubExpressionString(int i) const;
    /// Character offset where group `i` starts; -1 for a group that did not take part.
    /// Raises OutOfBoundsException when the pattern has no group `i`.
    [[nodiscard]] std::ptrdiff_t SubExpressionStart(int i) const;

    [[nodiscard]] std::ptrdiff_t MatchStart() const noexcept { return mGroups[0].first; }
    [[nodiscard]] std::ptrdiff_t MatchLength() const noexcept { return mGroups[0].second - mGroups[0].first; }

private:
    const std::pair<std::ptrdiff_t, std::ptrdiff_t>& Group(int i) const;

    std::shared_ptr<const String> mTarget;                          /// shared with the RegEx that searched it
    std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> mGroups; /// invariant: not empty, [0] is set
    int mSetCount = 1;
};
