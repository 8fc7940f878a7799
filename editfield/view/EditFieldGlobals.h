// EditFieldGlobals.h — small functions the editor field and its neighbours share: colour
// arithmetic for painting, the length of the common start of two words for completion, and
// the marker pictures stored as image and mask side by side.
#pragma once
#include "highlight/CommonPrefix.h"
#include "platform/Color.h"
#include "platform/Picture.h"
#include "platform/Strings.h"

#include <memory>

namespace EditFieldGlobals {

// The colour arithmetic belongs to the colour type and the common prefix to the completion tree;
// they are named here too, as the field's neighbours know them.
using ::DarkerColor;
using ::InvertColor;
using ::LighterColor;
using ::LongestCommonPrefixIndex;

/// The left half of `source` masked by its right half; nil for nil. An odd width drops the
/// middle column.
[[nodiscard]] std::shared_ptr<Picture> loadMaskedPicture(const std::shared_ptr<Picture>& source);
/// The marker drawn after the text of a folded line, loaded on first use and kept; nil while
/// its picture is missing, and the next use tries again.
[[nodiscard]] std::shared_ptr<Picture> BlockFoldedTrailImage();

} // namespace EditFieldGlobals
