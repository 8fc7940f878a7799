// EditFieldGlobals.cpp — the marker pictures stored as image and mask side by side.
#include "editfield/view/EditFieldGlobals.h"

#include "editfield/view/PictureItems.h"
#include "platform/Graphics.h"

#include <algorithm>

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
