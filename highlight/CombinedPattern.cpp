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

int MatchedChild(const RegExMatch& match, const std::vector<int>& groupIndex) {
    const int lastSet = match.SubExpressionCount() - 1;
    for (std::size_t k = 0; k < groupIndex.size(); ++k) {
        const int group = groupIndex[k];
        if (group > lastSet) break; // later alternatives open later groups, none of them set
        if (match.SubExpressionStart(group) >= 0) return static_cast<int>(k);
    }
    return -1;
}

void Check(const String& pattern, const RegExOptions& options) {
    (void)RegEx::CaptureCount(pattern, options);
}

} // namespace CombinedPattern
