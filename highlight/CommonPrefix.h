// CommonPrefix.h — how many leading characters two words share when letter case is ignored:
// what the completion tree and the editor field both measure words by.
#pragma once
#include "platform/Strings.h"

/// Number of leading characters `a` and `b` share, compared ignoring case; 0 when either is
/// empty or the first characters differ. Never yields.
[[nodiscard]] int LongestCommonPrefixIndex(StringView a, StringView b) noexcept;
