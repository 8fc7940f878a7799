// CharSelectionManagerTest.cpp — coloured ranges: merging with their own colour, cutting
// themselves out of other colours, and the ranges of one line.
#include "text/CharSelectionManager.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>
#include <sstream>

namespace {
// Describe names every colour other than red as blue.
const Color kRed(0xFF0000);
const Color kBlue(0x0000FF);

// Ranges as "start-end colour [startLine..endLine]", end excluded, in the manager's order.
struct Probe : CharSelectionManager {
    // Each entry ends in a space, so every expected string does too.
    std::string Describe() const {
        std::ostringstream out;
        for (const auto& s : Selections)
            out << s->offset() << "-" << s->EndOffset() << " " << (s->SelectionColor == kRed ? "red" : "blue")
                << " [" << s->StartLine << ".." << s->EndLine << "] ";
        return out.str();
    }
};

// Takes an excluded end and hands the constructor a length: Range(10, 30, ...) covers 10 to 29
// with length 20.
std::shared_ptr<CharSelection> Range(int start, int end, Color color, int startLine = 0, int endLine = 0) {
    return std::make_shared<CharSelection>(start, end - start, startLine, endLine, color);
}

struct CutCase {
    int start, end;
    Color color;
    const char* expected;
};
// Each case adds the given range over 10..30 red (lines 1..3); the added range lies on line 2.
const CutCase kCutCases[] = {
    {15, 20, kBlue, "10-15 red [1..2] 20-30 red [2..3] 15-20 blue [2..2] "},
    {20, 40, kBlue, "10-20 red [1..2] 20-40 blue [2..2] "},
    {15, 30, kBlue, "10-15 red [1..2] 15-30 blue [2..2] "},
    {5, 15, kBlue, "15-30 red [2..3] 5-15 blue [2..2] "},
    {10, 15, kBlue, "15-30 red [2..3] 10-15 blue [2..2] "},
    {10, 30, kBlue, "10-30 blue [2..2] "},
    {5, 35, kBlue, "5-35 blue [2..2] "},
    {30, 35, kBlue, "10-30 red [1..3] 30-35 blue [2..2] "},
    {15, 20, kRed, "10-30 red [1..3] "},
    {30, 35, kRed, "10-30 red [1..3] 30-35 red [2..2] "},
};
} // namespace

TEST(CharSelectionManager, AddedRangeMergesOrCutsItselfOut) {
    for (const auto& c : kCutCases) {
        Probe m;
        m.AddSelection(Range(10, 30, kRed, 1, 3));
        const auto added = Range(c.start, c.end, c.color, 2, 2);
        EXPECT_NE(m.AddSelection(added), nullptr);
        EXPECT_EQ(m.Describe(), c.expected) << c.start << "-" << c.end;
        const std::string expected = c.expected;
        // One ] per listed range, so the count must agree with the description.
        EXPECT_EQ(m.SelectionCount(), static_cast<int>(std::count(expected.begin(), expected.end(), ']')));
    }
}

TEST(CharSelectionManager, MergedRangeIsTheAddedObjectGrown) {
    Probe m;
    m.AddSelection(Range(10, 30, kRed, 1, 3));
    m.AddSelection(Range(40, 45, kRed, 5, 6));
    const auto added = Range(25, 45, kRed, 2, 4);
    EXPECT_EQ(m.AddSelection(added), added);
    EXPECT_EQ(m.Describe(), "10-45 red [1..6] ");
    EXPECT_EQ(added->offset(), 10);
    EXPECT_EQ(added->length(), 35);
}

TEST(CharSelectionManager, CutPiecesKeepTheirPaintingStyle) {
    Probe m;
    auto red = Range(10, 30, kRed);
    red->Rounded = true;
    red->LosesFocus = false;
    m.AddSelection(red);
    m.AddSelection(Range(15, 20, kBlue));
    const auto lineRanges = m.SelectionsForLine(0);
    ASSERT_EQ(lineRanges.size(), 3u);
    EXPECT_TRUE(lineRanges[1]->Rounded);
    EXPECT_FALSE(lineRanges[1]->LosesFocus);
}

TEST(CharSelectionManager, RangesAreListedPerLine) {
    Probe m;
    m.AddSelection(Range(0, 5, kRed, 0, 0));
    m.AddSelection(Range(20, 60, kBlue, 1, 4));
    m.AddSelection(Range(70, 75, kRed, 4, 4));
    EXPECT_EQ(m.SelectionsForLine(0).size(), 1u);
    EXPECT_EQ(m.SelectionsForLine(2).size(), 1u);
    const auto line4 = m.SelectionsForLine(4);
    ASSERT_EQ(line4.size(), 2u);
    EXPECT_EQ(line4[0]->offset(), 20);
    EXPECT_EQ(line4[1]->offset(), 70);
    EXPECT_TRUE(m.SelectionsForLine(5).empty());
}

TEST(CharSelectionManager, EmptyRangeIsRefused) {
    Probe m;
    m.AddSelection(Range(10, 30, kRed));
    // A zero or negative length is refused with nullptr and leaves the ranges as they were.
    EXPECT_EQ(m.AddSelection(Range(12, 12, kBlue)), nullptr);
    EXPECT_EQ(m.AddSelection(std::make_shared<CharSelection>(20, -5, 0, 0, kBlue)), nullptr);
    EXPECT_EQ(m.SelectionCount(), 1);
    EXPECT_EQ(m.Describe(), "10-30 red [0..0] ");
    EXPECT_THROW(m.AddSelection(nullptr), NilObjectException);
    m.Clear();
    EXPECT_EQ(m.SelectionCount(), 0);
    EXPECT_TRUE(m.SelectionsForLine(0).empty());
}

TEST(CharSelection, ConstructorsAndLines) {
    const CharSelection plain;
    EXPECT_EQ(plain.offset(), 0);
    EXPECT_EQ(plain.length(), 0);
    EXPECT_EQ(plain.SelectionColor, Color(0));
    EXPECT_FALSE(plain.LosesFocus);
    EXPECT_FALSE(plain.Rounded);
    // The full constructor sets LosesFocus where the default one leaves it false; its line range
    // 2..5 includes both ends.
    const CharSelection s(4, 6, 2, 5, kBlue);
    EXPECT_TRUE(s.LosesFocus);
    EXPECT_FALSE(s.Rounded);
    EXPECT_FALSE(s.IsLineIndexInRange(1));
    EXPECT_TRUE(s.IsLineIndexInRange(2));
    EXPECT_TRUE(s.IsLineIndexInRange(5));
    EXPECT_FALSE(s.IsLineIndexInRange(6));
}

TEST(CharSelection, OverlapCodesAreNotSymmetric) {
    // Arguments are offset and length: whole is 10 to 29, tail 20 to 29, head 10 to 14. The code
    // returned depends on which range is asked about which.
    const CharSelection whole(10, 20, 0, 0, kRed), tail(20, 10, 0, 0, kRed), head(10, 5, 0, 0, kRed);
    EXPECT_EQ(tail.OverlapsSelection(whole), 3);
    EXPECT_EQ(whole.OverlapsSelection(tail), 1);
    EXPECT_EQ(head.OverlapsSelection(whole), 6);
    EXPECT_EQ(whole.OverlapsSelection(head), 4);
    // 0 to 9 and 10 to 14 only touch, and give 0.
    EXPECT_EQ(CharSelection(0, 10, 0, 0, kRed).OverlapsSelection(CharSelection(10, 5, 0, 0, kRed)), 0);
}
