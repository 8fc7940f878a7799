// EditFieldGlobalsTest.cpp — the common prefix used by completion and the masked marker pictures.
#include "editfield/view/EditFieldGlobals.h"
#include "editfield/view/PictureItems.h"
#include "platform/Graphics.h"

#include <gtest/gtest.h>

using namespace EditFieldGlobals;

// One pair of inputs and the count of leading characters they share when case is ignored; the
// table gives both orders of an empty side, so either argument may be the shorter or empty one.
struct PrefixCase {
    const char32_t* a;
    const char32_t* b;
    int expected;
};
// Traced cases: "MOTORSPEED" and "MOTIONCALL" agree on M, O, T and part at R against I, giving 3;
// "Ärger" against "äRGERLICH" folds the umlaut too and stops at the end of the shorter string,
// giving 5; "abc" and "xbc" give 0, as a first mismatch ends the count even though the tails
// agree.
const PrefixCase kPrefixCases[] = {
    {U"MOVE", U"mot", 2},
    {U"", U"x", 0},
    {U"x", U"", 0},
    {U"MOTORSPEED", U"MOTIONCALL", 3},
    {U"move", U"MOTORSPEED", 2},
    {U"MOVE", U"move", 4},
    {U"Ärger", U"äRGERLICH", 5},
    {U"abc", U"xbc", 0},
};
TEST(LongestCommonPrefixIndex, CountsLeadingCharactersIgnoringCase) {
    for (const auto& c : kPrefixCases)
        EXPECT_EQ(LongestCommonPrefixIndex(c.a, c.b), c.expected) << ToUtf8(c.a) << " / " << ToUtf8(c.b);
}

namespace {
// A 32 × 16 source: red image on the left; its mask on the right is black (opaque) in the top
// half and white (transparent) below.
std::shared_ptr<Picture> SideBySideSource() {
    auto source = std::make_shared<Picture>(32, 16, 32);
    auto g = source->Graphics();
    g->setForeColor(Color(0xFF0000));
    g->FillRect(0, 0, 16, 16);
    g->setForeColor(Color(0x000000));
    g->FillRect(16, 0, 16, 8);
    g->setForeColor(Color(0xFFFFFF));
    g->FillRect(16, 8, 16, 8);
    return source;
}
} // namespace

// The result is half the source's width, pixel (3, 2) lies under the opaque top half of the mask
// and keeps full alpha and red, (3, 12) lies under the transparent bottom half and gets alpha 0,
// and a null source gives no picture.
TEST(loadMaskedPicture, TakesTheImageFromTheLeftAndTheMaskFromTheRight) {
    const auto result = loadMaskedPicture(SideBySideSource());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Width(), 16);
    EXPECT_EQ(result->Height(), 16);
    const QImage& shown = result->Composed();
    EXPECT_EQ(qAlpha(shown.pixel(3, 2)), 255);
    EXPECT_EQ(qRed(shown.pixel(3, 2)), 255);
    EXPECT_EQ(qAlpha(shown.pixel(3, 12)), 0);
    EXPECT_FALSE(loadMaskedPicture(nullptr));
}

// The loader counts its calls: the two misses each call it again, so a missing file is not
// remembered; the third call finds it; the fourth returns the same picture without loading, which
// makes 3 loads in all.
TEST(BlockFoldedTrailImage, LoadsOnceFoundAndRetriesWhileMissing) {
    int loads = 0;
    bool present = false;
    PictureItems::setLoader([&](const String& name) -> std::shared_ptr<Picture> {
        ++loads;
        EXPECT_EQ(name, U"blockFoldedTrailMarker.bmp");
        return present ? SideBySideSource() : nullptr;
    });
    EXPECT_FALSE(BlockFoldedTrailImage());
    EXPECT_FALSE(BlockFoldedTrailImage());
    present = true;
    const auto trail = BlockFoldedTrailImage();
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->Width(), 16);
    EXPECT_EQ(BlockFoldedTrailImage(), trail);
    EXPECT_EQ(loads, 3);
    // The loader captures `loads` and `present` by reference, so it must be removed before these
    // locals go out of scope.
    PictureItems::setLoader({});
}
