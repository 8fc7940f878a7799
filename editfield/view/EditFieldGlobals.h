// EditFieldGlobals.h — small functions the editor field and its neighbours share: colour
// arithmetic for painting, and the length of the common start of two words for completion.
#pragma once
#include "platform/Color.h"
#include "platform/Strings.h"

namespace EditFieldGlobals {

/// Each channel of `c` minus `amount`, at least 0.
[[nodiscard]] Color DarkerColor(Color c, int amount) noexcept;
/// Each channel of `c` plus `amount`, at most 255.
[[nodiscard]] Color LighterColor(Color c, int amount) noexcept;
/// Each channel replaced by 255 minus the channel.
[[nodiscard]] Color InvertColor(Color c) noexcept;
/// Number of leading characters `a` and `b` share, compared ignoring case; 0 when either is
/// empty or the first characters differ.
[[nodiscard]] int LongestCommonPrefixIndex(StringView a, StringView b) noexcept;

} // namespace EditFieldGlobals
