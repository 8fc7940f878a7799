// EditFieldGlobals.cpp — colour arithmetic (Color::RGB clamps each channel to 0..255); the
// case-insensitive common prefix is the completion tree's, shared from below.
#include "editfield/view/EditFieldGlobals.h"

#include "editfield/view/PictureItems.h"
#include "highlight/CommonPrefix.h"
#include "platform/Graphics.h"

#include <algorithm>

namespace EditFieldGlobals {

Color DarkerColor(Color c, int amount) noexcept {
    return Color::RGB(c.Red() - amount, c.Green() - amount, c.Blue() - amount);
}

Color LighterColor(Color c, int amount) noexcept {
    return Color::RGB(c.Red() + amount, c.Green() + amount, c.Blue() + amount);
}

Color InvertColor(Color c) noexcept {
    return Color::RGB(255 - c.Red(), 255 - c.Green(), 255 - c.Blue());
}

int LongestCommonPrefixIndex(StringView a, StringView b) noexcept {
    return ::LongestCommonPrefixIndex(a, b);
}

} // namespace EditFieldGlobals

std::shared_ptr<Picture> EditFieldGlobals::loadMaskedPicture(const std::shared_ptr<Picture>& source) {
    if (!source) return nullptr;
    const int w = source->Width() / 2;
    auto result = std::make_shared<Picture>(w, source->Height(), 32);
    result->Graphics()->DrawPicture(*source, 0, 0);
    result->Mask(true)->Graphics()->DrawPicture(*source, 0, 0, result->Width(), result->Height(), w, 0,
                                                result->Width(), result->Height());
    return result;
}

std::shared_ptr<Picture> EditFieldGlobals::BlockFoldedTrailImage() {
    // Filled once; painting may ask from the highlighter's thread too, but nothing here yields.
    static std::shared_ptr<Picture> trail;
    if (!trail) trail = loadMaskedPicture(PictureItems::Named(U"blockFoldedTrailMarker.bmp"));
    return trail;
}
