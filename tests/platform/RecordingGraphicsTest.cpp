// RecordingGraphicsTest.cpp — the recording form's exact measuring and call log, and the
// wrapping and condensing that every Graphics form shares.
#include "platform/RecordingGraphics.h"
#include "platform/Exceptions.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

using Kind = GraphicsCall::Kind;

// Checks RecordingGraphics, a Graphics that measures with a fixed advance per character and logs
// each drawing call together with the state in force at that moment. It then uses that form to
// test the wrapping, row-height and condensing logic of the Graphics base. Because each character
// is 7 wide by default, wrap widths map directly onto character counts. Calling
// Graphics::DrawString explicitly runs the base implementation, which splits the text into one
// logged DrawString per row.
TEST(RecordingGraphics, MeasuresEveryCharacterWithTheSameAdvance) {
    RecordingGraphics g;
    EXPECT_EQ(g.StringWidth(U"MOVE"), 4 * RecordingGraphics::kDefaultCharWidth);
    EXPECT_EQ(g.StringWidth(U""), 0);
    g.setCharWidth(8);
    g.setCharWidth(U'日', 16); // a full-width character where a test wants one
    g.setBold(true);           // style changes no width here
    // a is 8, 日 is 16 and b is 8, giving 32; bold leaves the advance unchanged.
    EXPECT_EQ(g.StringWidth(U"a日b"), 32);
    // Measured() logs every string passed to StringWidth, including the empty one.
    EXPECT_EQ(g.Measured(), (std::vector<String>{U"MOVE", U"", U"a日b"}));
    g.setTextMetrics(12, 15);
    EXPECT_EQ(g.TextAscent(), 12);
    EXPECT_EQ(g.TextHeight(), 15);
}

TEST(RecordingGraphics, RecordsEachCallWithTheStateOfItsMoment) {
    RecordingGraphics g(300, 200);
    EXPECT_EQ(g.Width(), 300);
    EXPECT_EQ(g.Height(), 200);

    g.setForeColor(Color(0x1E3250));
    g.setTextFont(U"SmallSystem");
    g.setTextSize(10);
    g.setBold(true);
    g.DrawString(U"MOVE", 3, 12);
    g.setBold(false);
    g.setUnderline(true);
    g.setPenWidth(2);
    g.setPenHeight(2);
    g.DrawRoundRect(1, 2, 30, 14, 13, 13);
    g.NextPage();
    auto pic = std::make_shared<Picture>(4, 4, 32);
    g.DrawPicture(pic, 5, 6);
    g.DrawPicture(*pic, 0, 0, 1, 50, 0, 0, 1, 1);

    const auto& calls = g.Calls();
    // Five entries: the setters are not logged, only the drawing calls and NextPage.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, Kind::DrawString);
    EXPECT_EQ(calls[0].text, U"MOVE");
    EXPECT_EQ(calls[0].args, (std::vector<int>{3, 12}));
    EXPECT_EQ(calls[0].color, Color(0x1E3250));
    EXPECT_EQ(calls[0].font, U"SmallSystem");
    EXPECT_EQ(calls[0].size, 10);
    EXPECT_TRUE(calls[0].bold);
    EXPECT_FALSE(calls[0].underline);
    // The recorded pen width is 1, the value in force before setPenWidth(2).
    EXPECT_EQ(calls[0].penWidth, 1);

    EXPECT_EQ(calls[1].kind, Kind::DrawRoundRect);
    EXPECT_EQ(calls[1].args, (std::vector<int>{1, 2, 30, 14, 13, 13}));
    EXPECT_FALSE(calls[1].bold);
    EXPECT_TRUE(calls[1].underline);
    EXPECT_EQ(calls[1].penWidth, 2);
    EXPECT_EQ(calls[1].penHeight, 2);

    EXPECT_EQ(calls[2].kind, Kind::NextPage);
    // The log keeps the picture's address to identify which picture was drawn.
    EXPECT_EQ(calls[3].picture, pic.get());
    EXPECT_EQ(calls[3].args, (std::vector<int>{5, 6}));
    // All eight arguments of the scaled form are kept, in order.
    EXPECT_EQ(calls[4].args, (std::vector<int>{0, 0, 1, 50, 0, 0, 1, 1}));
    EXPECT_EQ(g.CallsOf(Kind::DrawPicture).size(), 2u);

    g.Clear();
    EXPECT_TRUE(g.Calls().empty());
    EXPECT_TRUE(g.CallsOf(Kind::NextPage).empty());
}

TEST(RecordingGraphics, RecordsTheWrappingFormAsOneCall) {
    RecordingGraphics g;
    g.DrawString(U"aa bb cc", 0, 10, 35, false);
    ASSERT_EQ(g.Calls().size(), 1u);
    // The wrapping form is logged as one call: x, y, wrap width, and the condense flag as 0.
    EXPECT_EQ(g.Calls()[0].args, (std::vector<int>{0, 10, 35, 0}));
    EXPECT_EQ(g.Calls()[0].text, U"aa bb cc");
}

TEST(Graphics, DrawingANilPictureRaisesNilObjectException) {
    RecordingGraphics g;
    const std::shared_ptr<Picture> none;
    // A null shared_ptr raises before anything is logged.
    EXPECT_THROW(g.DrawPicture(none, 0, 0), NilObjectException);
    EXPECT_THROW(g.DrawPicture(none, 0, 0, 1, 1, 0, 0, 1, 1), NilObjectException);
    EXPECT_TRUE(g.Calls().empty());
}

TEST(Graphics, PenSizeIsAtLeastOne) {
    RecordingGraphics g;
    // Zero and negative pen sizes are raised to 1.
    g.setPenWidth(0);
    g.setPenHeight(-3);
    EXPECT_EQ(g.PenWidth(), 1);
    EXPECT_EQ(g.PenHeight(), 1);
}

struct WrapCase {
    const char32_t* text;
    double wrapWidth; // the advance is 7, so 35 holds five characters
    std::vector<String> rows;
};
// At 7 per character, 35 holds five characters. CR, LF and CRLF each end a row, and an empty text
// is one empty row. Leading spaces stay, trailing spaces take no width, and each row takes at
// least one character. A wrap width of 0 or less returns the text as one row, line breaks
// included.
const WrapCase kWrapCases[] = {
    {U"aa bb cc", 35, {U"aa bb", U"cc"}},
    {U"aa bb cc", 56, {U"aa bb cc"}},
    {U"abcdefghijkl", 35, {U"abcde", U"fghij", U"kl"}}, // a word wider than a row
    {U"ab abcdefgh", 35, {U"ab", U"abcde", U"fgh"}},    // ... that does not start the row
    {U"one\rtwo\nthree\r\nfour", 70, {U"one", U"two", U"three", U"four"}},
    {U"a\r\rb", 35, {U"a", U"", U"b"}},
    {U"", 35, {U""}},
    {U"abc ", 21, {U"abc "}}, // trailing spaces take no room
    {U"  ab cd", 35, {U"  ab", U"cd"}},
    {U"x", 3, {U"x"}},         // at least one character per row
    {U"aa bb", 0, {U"aa bb"}}, // no wrap width: one row
    {U"a\rb", -1, {U"a\rb"}},
};

TEST(Graphics, WrapsAtBreaksBetweenWordsAndInsideLongWords) {
    RecordingGraphics g;
    for (const auto& c : kWrapCases)
        EXPECT_EQ(g.WrapLines(c.text, c.wrapWidth), c.rows) << ToUtf8(c.text) << " / " << c.wrapWidth;
}

TEST(Graphics, StringHeightCountsTheWrappedRows) {
    RecordingGraphics g;
    g.setTextMetrics(10, 13);
    // Two wrapped rows at 13 each give 26; with no wrap width there is one row, 13; three
    // CR-separated rows give 39.
    EXPECT_EQ(g.StringHeight(U"aa bb cc", 35), 26);
    EXPECT_EQ(g.StringHeight(U"aa bb cc", 0), 13);
    EXPECT_EQ(g.StringHeight(U"a\rb\rc", 100), 39);
}

TEST(Graphics, WrappingDrawStringDrawsOneRowPerTextHeight) {
    RecordingGraphics g;
    g.setTextMetrics(10, 13);
    // The shared implementation, which the Qt form uses; the recording form logs the call whole.
    g.Graphics::DrawString(U"aa bb cc", 4, 20, 35, false);
    // Rows step down by TextHeight, so y goes 20 and then 33.
    const auto rows = g.CallsOf(Kind::DrawString);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, U"aa bb");
    EXPECT_EQ(rows[0].args, (std::vector<int>{4, 20}));
    EXPECT_EQ(rows[1].text, U"cc");
    EXPECT_EQ(rows[1].args, (std::vector<int>{4, 33}));

    g.Clear();
    g.Graphics::DrawString(U"aa bb cc", 4, 20, 0, false);
    ASSERT_EQ(g.Calls().size(), 1u);
    EXPECT_EQ(g.Calls()[0].text, U"aa bb cc");
}

TEST(Graphics, CondenseKeepsOneRowEndingInAnEllipsis) {
    RecordingGraphics g;
    // Four characters plus the ellipsis, each 7 wide, fill 35. "abc" fits and is unchanged. When
    // nothing fits, the ellipsis alone is kept, even though it is wider than 3.
    EXPECT_EQ(g.Condensed(U"abcdefgh", 35), U"abcd\u2026");
    EXPECT_EQ(g.Condensed(U"abc", 35), U"abc");
    EXPECT_EQ(g.Condensed(U"abc", 3), U"\u2026");
    g.Graphics::DrawString(U"abcdefgh", 0, 10, 35, true);
    ASSERT_EQ(g.CallsOf(Kind::DrawString).size(), 1u);
    EXPECT_EQ(g.CallsOf(Kind::DrawString)[0].text, U"abcd\u2026");
}
