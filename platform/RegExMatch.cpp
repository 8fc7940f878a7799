// RegExMatch.cpp — reading the groups of a match.
#include "platform/RegExMatch.h"

#include "platform/Exceptions.h"

RegExMatch::RegExMatch(std::shared_ptr<const String> target,
                       std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> groups, int setCount)
    : mTarget(std::move(target)), mGroups(std::move(groups)), mSetCount(setCount) {}

// Checks `i` against the stored groups, which cover every group the pattern has, not against
// mSetCount. So a group numbered above the highest one that took part returns {-1, -1} instead of
// raising.
const std::pair<std::ptrdiff_t, std::ptrdiff_t>& RegExMatch::Group(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= mGroups.size())
        throw OutOfBoundsException(U"The pattern has no sub-expression " + Str(i));
    return mGroups[static_cast<std::size_t>(i)];
}

String RegExMatch::SubExpressionString(int i) const {
    const auto& [start, end] = Group(i);
    // Only an unset group has a negative start. An empty match (start equal to end) still gets to
    // substr and yields "".
    if (start < 0) return {};
    return mTarget->substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

std::ptrdiff_t RegExMatch::SubExpressionStart(int i) const {
    return Group(i).first;
}
