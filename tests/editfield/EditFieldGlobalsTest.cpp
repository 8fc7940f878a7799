// EditFieldGlobalsTest.cpp — colour arithmetic and the common prefix used by completion.
#include "editfield/view/EditFieldGlobals.h"
#include "editfield/view/PictureItems.h"
#include "platform/Graphics.h"

#include <gtest/gtest.h>

using namespace EditFieldGlobals;

struct ColorCase {
    Color in;
    int amount;
    Color expected;
};

const ColorCase kDarkerCases[] = {
    {Color(0x1E3250), 30, Color(0x001432)},
    {Color(0x0A0A0A), 20, Color(0x000000)}, // floored at 0
    {Color(0xFF9999), 20, Color(0xEB8585)},
    {Color(0x123456), 0, Color(0x123456)},
};
TEST(DarkerColor, TakesTheAmountFromEachChannel) {
    for (const auto& c : kDarkerCases) EXPECT_EQ(DarkerColor(c.in, c.amount), c.expected) << c.in;
}

const ColorCase kLighterCases[] = {
    {Color(0xF0F0F0), 20, Color(0xFFFFFF)}, // capped at 255
    {Color(0xEEEEEE), 10, Color(0xF8F8F8)},
    {Color(0x00FF10), 16, Color(0x10FF20)},
};
TEST(LighterColor, AddsTheAmountToEachChannel) {
    for (const auto& c : kLighterCases) EXPECT_EQ(LighterColor(c.in, c.amount), c.expected) << c.in;
}

TEST(InvertColor, SubtractsEachChannelFrom255) {
    EXPECT_EQ(InvertColor(Color(0x102030)), Color(0xEFDFCF));
    EXPECT_EQ(InvertColor(Color(0xFF9999)), Color(0x006666));
    EXPECT_EQ(InvertColor(Color(0x000000)), Color(0xFFFFFF));
}

struct PrefixCase {
    const char32_t* a;
    const char32_t* b;
    int expected;
};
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
    PictureItems::setLoader({});
}
