// CommonPrefix.cpp — the case-insensitive common prefix, character by character.
#include "highlight/CommonPrefix.h"

#include <algorithm>

int LongestCommonPrefixIndex(StringView a, StringView b) noexcept {
    const std::size_t shorter = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < shorter && FoldCase(a[i]) == FoldCase(b[i])) ++i;
    return static_cast<int>(i);
}
