// ColorTest.cpp — the colour arithmetic painting shades with: each channel on its own, clamped.
#include "platform/Color.h"

#include <gtest/gtest.h>

namespace {

// An input colour, the per-channel amount, and the colour expected back.
struct ColorCase {
    Color in;
    int amount;
    Color expected;
};

// Worked example for the first case: 0x1E, 0x32 and 0x50 each lose 30 (0x1E), giving 0x00, 0x14
// and 0x32. A channel below the amount stops at 0.
const ColorCase kDarkerCases[] = {
    {Color(0x1E3250), 30, Color(0x001432)},
    {Color(0x0A0A0A), 20, Color(0x000000)}, // floored at 0
    {Color(0xFF9999), 20, Color(0xEB8585)},
    {Color(0x123456), 0, Color(0x123456)},
};
TEST(DarkerColor, TakesTheAmountFromEachChannel) {
    for (const auto& c : kDarkerCases) EXPECT_EQ(DarkerColor(c.in, c.amount), c.expected) << c.in;
}

// For 0x00FF10 plus 16: 0x00 becomes 0x10, 0xFF stays capped, and 0x10 becomes 0x20.
const ColorCase kLighterCases[] = {
    {Color(0xF0F0F0), 20, Color(0xFFFFFF)}, // capped at 255
    {Color(0xEEEEEE), 10, Color(0xF8F8F8)},
    {Color(0x00FF10), 16, Color(0x10FF20)},
};
TEST(LighterColor, AddsTheAmountToEachChannel) {
    for (const auto& c : kLighterCases) EXPECT_EQ(LighterColor(c.in, c.amount), c.expected) << c.in;
}

TEST(InvertColor, SubtractsEachChannelFrom255) {
    // Worked example: 0x10, 0x20 and 0x30 each taken from 255 give 0xEF, 0xDF and 0xCF.
    EXPECT_EQ(InvertColor(Color(0x102030)), Color(0xEFDFCF));
    EXPECT_EQ(InvertColor(Color(0xFF9999)), Color(0x006666));
    EXPECT_EQ(InvertColor(Color(0x000000)), Color(0xFFFFFF));
}

} // namespace
