// EditFieldGlobals.h — small functions the editor field and its neighbours share: colour
// arithmetic for painting, the length of the common start of two words for completion, and
// the marker pictures stored as image and mask side by side.
#pragma once
#include "platform/Color.h"
#include "platform/Picture.h"
#include "platform/Strings.h"

#include <memory>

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

/// The left half of `source` masked by its right half; nil for nil. An odd width drops the
/// middle column.
[[nodiscard]] std::shared_ptr<Picture> loadMaskedPicture(const std::shared_ptr<Picture>& source);
/// The marker drawn after the text of a folded line, loaded on first use and kept; nil while
/// its picture is missing, and the next use tries again.
[[nodiscard]] std::shared_ptr<Picture> BlockFoldedTrailImage();

} // namespace EditFieldGlobals
