// TextSegmentTest.cpp — styled runs and placeholders: construction, cloning, splitting and
// the placeholder's strict containment.
#include "text/TextSegment.h"
#include "text/TextPlaceholder.h"

#include <gtest/gtest.h>

namespace {
// A subclass that does not override Clone, as a text line is.
struct LineLike : TextSegment {
    using TextSegment::TextSegment;
};
} // namespace

// Only an exactly zero background colour means "no background". 0x000001, one step from black,
// already sets hasBackgroundColor.
TEST(TextSegment, BlackMeansNoBackground) {
    EXPECT_FALSE(TextSegment(0, 1, 0, Color(0xFF0000), Color(0), false, false, false).hasBackgroundColor);
    EXPECT_TRUE(
        TextSegment(0, 1, 0, Color(0xFF0000), Color(0x000001), false, false, false).hasBackgroundColor);
}

// A default segment is a word of no extent. Its width of -1 marks it as never measured, the same
// mark that SplitAtLength leaves on both halves.
TEST(TextSegment, DefaultIsAnEmptyUnmeasuredWord) {
    const TextSegment s;
    EXPECT_EQ(s.Type, TextSegment::kTypeWord);
    EXPECT_EQ(s.offset(), 0);
    EXPECT_EQ(s.length(), 0);
    EXPECT_EQ(s.textColor, Color(0));
    EXPECT_FALSE(s.hasBackgroundColor);
    EXPECT_EQ(s.width, -1);
    EXPECT_FALSE(s.bold || s.italic || s.underline);
}

// Clone copies position, colours, styles and the cached width along with the font and size it was
// measured in, so a copy drawn in that same font needs no new measuring. The ID alone comes back
// empty.
TEST(TextSegment, CloneKeepsWidthCacheButNotTheId) {
    TextSegment s(3, 4, TextSegment::kTypeWord, Color(0x123456), Color(0xABCDEF), true, false, true);
    s.width = 40;
    s.lastFont = U"DejaVu Sans Mono";
    s.lastSize = 12;
    s.ID = U"x";
    const auto c = s.Clone();
    EXPECT_EQ(c->offset(), 3);
    EXPECT_EQ(c->length(), 4);
    EXPECT_EQ(c->width, 40);
    EXPECT_EQ(c->lastFont, U"DejaVu Sans Mono");
    EXPECT_EQ(c->lastSize, 12);
    EXPECT_EQ(c->textColor, Color(0x123456));
    EXPECT_EQ(c->backgroundColor, Color(0xABCDEF));
    EXPECT_TRUE(c->hasBackgroundColor && c->bold && c->underline);
    EXPECT_FALSE(c->italic);
    EXPECT_EQ(c->ID, U"");
}

// LineLike inherits Clone from TextSegment, and that Clone builds a plain TextSegment. The copy
// loses the subclass, which the null dynamic_cast shows, but keeps offset, length, colour and
// style.
TEST(TextSegment, CloneOfASubclassIsAPlainSegment) {
    LineLike line(100, 12, TextSegment::kTypeWord, Color(0x00FF00), Color(), false, true, false);
    const auto c = line.Clone();
    EXPECT_EQ(dynamic_cast<LineLike*>(c.get()), nullptr);
    EXPECT_EQ(c->offset(), 100);
    EXPECT_EQ(c->length(), 12);
    EXPECT_EQ(c->textColor, Color(0x00FF00));
    EXPECT_TRUE(c->italic);
}

// Splitting the run 5..12 at length 3 leaves the head at offset 5 with length 3 and returns a tail
// at offset 8 with length 5. Both widths go back to -1 because the old measurement fits neither
// part. Colours and styles pass to the tail.
TEST(TextSegment, SplitAtLengthMakesHeadAndTail) {
    TextSegment s(5, 8, TextSegment::kTypeWord, Color(0x112233), Color(0x445566), true, true, false);
    s.width = 40;
    const auto tail = s.SplitAtLength(3);
    EXPECT_EQ(s.offset(), 5);
    EXPECT_EQ(s.length(), 3);
    EXPECT_EQ(s.width, -1);
    EXPECT_EQ(tail->offset(), 8);
    EXPECT_EQ(tail->length(), 5);
    EXPECT_EQ(tail->width, -1);
    EXPECT_EQ(tail->textColor, Color(0x112233));
    EXPECT_EQ(tail->backgroundColor, Color(0x445566));
    EXPECT_TRUE(tail->bold && tail->italic);
}

// A zero background gives the box its fixed default colour, and hasBackgroundColor stays false. A
// non-zero background, even 0x000001, becomes the box colour instead. textRange holds the label's
// offset and length apart from the segment's own.
TEST(TextPlaceholder, DefaultBoxColourIsLightBlue) {
    const TextPlaceholder p(0, 6, 1, 4, Color(0x333333), Color(0), false, false, false);
    EXPECT_EQ(p.placeholderBackgroundColor, Color(0xE9EFFA));
    EXPECT_EQ(p.Type, TextSegment::kTypePlaceholder);
    EXPECT_FALSE(p.hasBackgroundColor);
    EXPECT_EQ(p.width, -1);
    EXPECT_EQ(p.textRange.offset(), 1);
    EXPECT_EQ(p.textRange.length(), 4);
    const TextPlaceholder dark(0, 6, 1, 4, Color(), Color(0x000001), false, false, false);
    EXPECT_EQ(dark.placeholderBackgroundColor, Color(0x000001));
}

// The segment covers 4..9, and inRange holds for 5 through 9 only: its first offset and the offset
// just past its end are both excluded. So a one-character placeholder contains no offset, and a
// two-character one contains only its second.
TEST(TextPlaceholder, InRangeIsStrictAtBothEnds) {
    const TextPlaceholder p(4, 6, 5, 4, Color(), Color(), false, false, false);
    EXPECT_FALSE(p.inRange(4));
    EXPECT_TRUE(p.inRange(5));
    EXPECT_TRUE(p.inRange(9));
    EXPECT_FALSE(p.inRange(10));
    const TextPlaceholder one(4, 1, 4, 1, Color(), Color(), false, false, false);
    EXPECT_FALSE(one.inRange(4));
    EXPECT_FALSE(one.inRange(5));
    const TextPlaceholder two(4, 2, 4, 2, Color(), Color(), false, false, false);
    EXPECT_FALSE(two.inRange(4));
    EXPECT_TRUE(two.inRange(5));
    EXPECT_FALSE(two.inRange(6));
}

// The clone's textRange is changed after cloning while the original's stays at 5 and 4. This shows
// the label range is copied, not shared, even though width, font and box colour carry over.
TEST(TextPlaceholder, CloneHasItsOwnLabelRange) {
    TextPlaceholder p(4, 6, 5, 4, Color(0x102030), Color(0xFFEEDD), true, false, false);
    p.width = 33;
    p.lastFont = U"Mono";
    p.lastSize = 11;
    const auto c = std::dynamic_pointer_cast<TextPlaceholder>(p.Clone());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->placeholderBackgroundColor, Color(0xFFEEDD));
    EXPECT_EQ(c->width, 33);
    EXPECT_EQ(c->lastFont, U"Mono");
    EXPECT_TRUE(c->bold);
    c->textRange.setOffset(7);
    c->textRange.setLength(1);
    EXPECT_EQ(p.textRange.offset(), 5);
    EXPECT_EQ(p.textRange.length(), 4);
}

// Split at length 2, the placeholder 4..9 leaves a head of length 2 and returns a TextPlaceholder
// tail at offset 6 with length 4. The tail's textRange still starts at 5, the head's label start;
// it is not moved with the split.
TEST(TextPlaceholder, SplitGivesTwoPlaceholders) {
    TextPlaceholder p(4, 6, 5, 4, Color(), Color(), false, false, false);
    const auto tail = p.SplitAtLength(2);
    const auto placeholder = std::dynamic_pointer_cast<TextPlaceholder>(tail);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->offset(), 6);
    EXPECT_EQ(placeholder->length(), 4);
    EXPECT_EQ(placeholder->textRange.offset(), 5);
    EXPECT_EQ(p.length(), 2);
}
