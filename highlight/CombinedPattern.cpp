// CombinedPattern.cpp — assembling and reading the alternation of one definition level.
#include "highlight/CombinedPattern.h"

namespace CombinedPattern {

namespace {
const String kNeverMatches = U"(?!)";
} // namespace

void Append(String& pattern, int& groupCount, std::vector<int>& groupIndex, const String& child,
            const RegExOptions& options) {
    const String& alternative = child.empty() ? kNeverMatches : child;
    const int childGroups = RegEx::CaptureCount(alternative, options);
    String grown = pattern;
    if (!grown.empty()) grown += U'|';
    grown += U'(';
    grown += alternative;
    grown += U')';
    // Each alternative compiles alone, yet together they may not (two groups of one name).
    Check(grown, options);
    pattern = std::move(grown);
    groupIndex.push_back(groupCount + 1);
    groupCount += 1 + childGroups;
}

namespace {
/// `start(group)` is the group's start, -1 when it did not take part.
template <typename GroupStart>
int FirstSetChild(int setCount, const std::vector<int>& groupIndex, GroupStart start) {
    const int lastSet = setCount - 1;
    for (std::size_t k = 0; k < groupIndex.size(); ++k) {
        const int group = groupIndex[k];
        if (group > lastSet) break; // later alternatives open later groups, none of them set
        if (start(group) >= 0) return static_cast<int>(k);
    }
    return -1;
}
} // namespace

int MatchedChild(const RegExMatch& match, const std::vector<int>& groupIndex) {
    return FirstSetChild(match.SubExpressionCount(), groupIndex,
                         [&](int group) { return match.SubExpressionStart(group); });
}

int MatchedChild(const RegEx& scanner, const std::vector<int>& groupIndex) {
    return FirstSetChild(scanner.GroupSetCount(), groupIndex,
                         [&](int group) { return scanner.GroupStart(group); });
}

void Check(const String& pattern, const RegExOptions& options) {
    (void)RegEx::CaptureCount(pattern, options);
}

} // namespace CombinedPattern
