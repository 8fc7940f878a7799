// LinePrintTest.cpp — a line printed with wrapping at a right margin: pieces of a word wider
// than a row, whole segments moving to the next row, stopping at the margin without wrapping,
// the mended cases that used to loop (a character wider than the row, no wrap width), and what
// printing leaves of the line's screen widths.
#include "platform/RecordingGraphics.h"
#include "text/GapBuffer.h"
#include "text/LinePaintServices.h"
#include "text/TextLine.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Kind = GraphicsCall::Kind;
// A single ink colour, because these tests check positions and rows rather than colours.
constexpr Color kInk(0x102030);

class ProbeLine : public TextLine {
public:
    using TextLine::TextLine;
    SegmentList& Words() { return words(); }
    void setHighlighted(bool on) { highlighted = on; }
};

struct Row {
    std::string text;
    int x;
    int y;
    bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "\"" << r.text << "\" (" << r.x << "," << r.y << ")";
}

std::vector<Row> Printed(const RecordingGraphics& g) {
    std::vector<Row> out;
    // args[0] is x and args[1] is the baseline. Rows step down 13 px per row: 20, 33, 46.
    for (const auto& c : g.CallsOf(Kind::DrawString)) out.push_back({ToUtf8(c.text), c.args[0], c.args[1]});
    return out;
}

class LinePrintTest : public ::testing::Test {
protected:
    // Every character prints 10 px wide unless a test sets a wider one.
    void SetUp() override { g.setCharWidth(10); }

    std::shared_ptr<ProbeLine> Line(const String& text) {
        buffer.setText(text);
        return std::make_shared<ProbeLine>(0, static_cast<int>(text.size()), 0, 4);
    }

    GapBuffer buffer;
    RecordingGraphics g;
};

} // namespace

TEST_F(LinePrintTest, AWordWiderThanARowPrintsInPiecesOnePerRow) {
    auto line = Line(U"abcdefgh");
    // With a 35 px row, three characters fit (30 px) and a fourth would reach 40, so eight
    // characters take three rows. The width stays 80 for the whole word.
    EXPECT_EQ(line->PrinterPaint(buffer, g, 0, 20, 35, kInk, false, true), 3);
    EXPECT_EQ(Printed(g), (std::vector<Row>{{"abc", 0, 20}, {"def", 0, 33}, {"gh", 0, 46}}));
    EXPECT_EQ(line->width, 80);
}

TEST_F(LinePrintTest, WithoutWrappingTheLineEndsAtTheMargin) {
    auto line = Line(U"abcdefgh");
    EXPECT_EQ(line->PrinterPaint(buffer, g, 0, 20, 35, kInk, false, false), 1);
    EXPECT_EQ(Printed(g), (std::vector<Row>{{"abc", 0, 20}}));

    auto words = Line(U"ab cd ef");
    g.Clear();
    EXPECT_EQ(words->PrinterPaint(buffer, g, 0, 20, 35, kInk, false, false), 1);
    // "ab" plus the space reach 30, and "cd" would end at 50, past 35. Printing stops there, and
    // the width keeps only the 30 px before the stop.
    EXPECT_EQ(Printed(g), (std::vector<Row>{{"ab", 0, 20}}));
    EXPECT_EQ(words->width, 30) << "only what came before the stop counts";
}

TEST_F(LinePrintTest, ASegmentCrossingTheMarginMovesWholeToTheNextRow) {
    struct Case {
        String text;
        int wrapWidth;
        bool invisibles;
        int rows;
        std::vector<Row> printed;
    };
    const Case cases[] = {
        {U"ab cd", 35, false, 2, {{"ab", 5, 20}, {"cd", 5, 33}}},
        // A space that starts a row is printed there.
        {U"abc de", 35, true, 2, {{"abc", 5, 20}, {"\u00B7", 5, 33}, {"de", 15, 33}}},
        // A segment that ends exactly at the margin fits.
        {U"ab c", 40, false, 1, {{"ab", 5, 20}, {"c", 35, 20}}},
    };
    for (const Case& c : cases) {
        auto line = Line(c.text);
        g.Clear();
        // The return value is the number of rows used.
        EXPECT_EQ(line->PrinterPaint(buffer, g, 5, 20, c.wrapWidth, kInk, c.invisibles, true), c.rows)
            << ToUtf8(c.text);
        EXPECT_EQ(Printed(g), c.printed) << ToUtf8(c.text);
    }
}

TEST_F(LinePrintTest, EveryRowTakesACharacterSoPrintingAlwaysEnds) {
    g.setCharWidth(U'W', 50);
    struct Case {
        String text;
        int wrapWidth;
        bool wrap;
        std::vector<Row> printed;
    };
    const Case cases[] = {
        // A character wider than the row goes on a row of its own.
        {U"aWb", 35, true, {{"a", 0, 20}, {"W", 0, 33}, {"b", 0, 46}}},
        {U"W", 35, true, {{"W", 0, 20}}},
        {U"W", 35, false, {{"W", 0, 20}}},
        {U"\tx", 20, true, {{"x", 0, 33}}}, // a tab (40 px) cannot be cut: it fills a row alone
        // No wrap width means no margin at all.
        {U"abcdefgh", 0, true, {{"abcdefgh", 0, 20}}},
        {U"abcdefgh", -5, false, {{"abcdefgh", 0, 20}}},
    };
    for (const Case& c : cases) {
        auto line = Line(c.text);
        g.Clear();
        const int rows = line->PrinterPaint(buffer, g, 0, 20, c.wrapWidth, kInk, false, c.wrap);
        EXPECT_EQ(Printed(g), c.printed) << ToUtf8(c.text) << " at " << c.wrapWidth;
        std::set<int> baselines;
        for (const Row& r : Printed(g)) baselines.insert(r.y);
        const int lowest = Printed(g).empty() ? 20 : *baselines.rbegin();
        // Each baseline is 20 + 13 × (row − 1), so the lowest baseline gives back the row count.
        EXPECT_EQ(rows, (lowest - 20) / 13 + 1) << ToUtf8(c.text) << ": the count is the rows used";
    }
}

TEST_F(LinePrintTest, AZeroWidthLineEndAfterAnOverflowStartsNoEmptyRow) {
    g.setCharWidth(U'W', 50);
    auto line = Line(U"W\r");
    EXPECT_EQ(line->PrinterPaint(buffer, g, 0, 20, 35, kInk, false, true), 1);
    g.Clear();
    // With invisibles off, the line end has zero width and adds no row after the overflowing W.
    // Shown, the ¶ is 10 px and needs a second row.
    EXPECT_EQ(line->PrinterPaint(buffer, g, 0, 20, 35, kInk, true, true), 2) << "a shown ¶ needs its row";
    EXPECT_EQ(Printed(g), (std::vector<Row>{{"W", 0, 20}, {"\u00B6", 0, 33}}));
}

TEST_F(LinePrintTest, BackgroundsAreFilledButNotBehindTheLineEnd) {
    auto line = Line(U"ab cd\r");
    line->Words() = {std::make_shared<TextSegment>(0, 2, 0, kInk, Color(0xFFFFE0), false, false, false),
                     std::make_shared<TextSegment>(2, 1, 1, kInk, Color(0xFFFFE0), false, false, false),
                     std::make_shared<TextSegment>(3, 2, 0, kInk, Color(), false, false, false),
                     std::make_shared<TextSegment>(5, 1, 3, kInk, Color(0xFFFFE0), false, false, false)};
    line->setHighlighted(true);
    // The start x of 0.5 puts the first fill at 1.
    line->PrinterPaint(buffer, g, 0.5, 20, 200, kInk, false, true);
    const auto fills = g.CallsOf(Kind::FillRect);
    ASSERT_EQ(fills.size(), 2u);
    // One fill per segment with a background: "ab" at 1 is 20 wide, and the space at 21 is 10
    // wide. "cd" has no background, and the line end's background is skipped.
    EXPECT_EQ(fills[0].args, (std::vector<int>{1, 10, 20, 14}));
    EXPECT_EQ(fills[1].args, (std::vector<int>{21, 10, 10, 14}));
    EXPECT_EQ(fills[0].color, Color(0xFFFFE0));
    EXPECT_EQ(g.CallsOf(Kind::DrawString)[0].color, kInk) << "the text colour comes back after a fill";
}

TEST_F(LinePrintTest, APlaceholderPrintsInItsPlainBoxColours) {
    buffer.setText(U"<#lbl#>");
    auto line = std::make_shared<ProbeLine>(0, 7, 0, 4);
    line->Words() = {
        std::make_shared<TextPlaceholder>(0, 7, 2, 3, Color(0x800000), Color(0xE9EFFA), false, false, false)};
    line->setHighlighted(true);
    line->PrinterPaint(buffer, g, 0, 20, 200, kInk, false, true);
    ASSERT_EQ(g.CallsOf(Kind::FillRoundRect).size(), 1u);
    EXPECT_EQ(g.CallsOf(Kind::FillRoundRect)[0].color, Color(0xE9EFFA));
    // The plain outline, 30 darker in each channel than the box fill. Nothing is selected when
    // printing.
    EXPECT_EQ(g.CallsOf(Kind::DrawRoundRect)[0].color, Color(0xCBD1DC));
    // The box width is 70: the seven characters of "  lbl  " at 10 px each.
    EXPECT_EQ(g.CallsOf(Kind::FillRoundRect)[0].args, (std::vector<int>{0, 10, 70, 14, 13, 13}));
    EXPECT_EQ(Printed(g), (std::vector<Row>{{"  lbl  ", 0, 20}}));
    EXPECT_EQ(g.CallsOf(Kind::DrawString)[0].color, Color(0x800000));
}

TEST_F(LinePrintTest, PrintingLeavesTheScreenWidthsOfTheSegments) {
    auto line = Line(U"abcdefgh ij\r");
    RecordingGraphics screen; // 7 px a character
    g.setTextSize(12);        // the printer's size differs, so no screen width is valid on paper
    line->Paint(buffer, screen, 0, 20, kInk, false, 0, 0, true);
    // Eleven characters at 7 px; the line end adds nothing without invisibles.
    EXPECT_EQ(line->width, 77);
    line->PrinterPaint(buffer, g, 0, 20, 35, kInk, false, true);
    // The printer measures for itself at 10 px a character: 11 × 10 = 110.
    EXPECT_EQ(line->width, 110) << "the printed total until the next paint";
    screen.Clear();
    line->Paint(buffer, screen, 0, 20, kInk, false, 0, 0, true);
    // Printer measurements do not replace the cached screen widths, so a repaint measures nothing
    // and the width returns to 77.
    EXPECT_TRUE(screen.Measured().empty()) << "the segments kept their screen widths";
    EXPECT_EQ(line->width, 77);
}

TEST_F(LinePrintTest, APrinterOfTheSameFontAndSizeStillMeasuresForItself) {
    // The screen and the printer agree on font and size but not on resolution.
    auto line = Line(U"ab cd\r");
    RecordingGraphics screen;
    screen.setCharWidth(13);
    line->Paint(buffer, screen, 0, 20, kInk, false, 0, 0, true);
    line->PrinterPaint(buffer, g, 0, 20, 200, kInk, false, true);
    // Had the screen's 13 px widths been used, "cd" would start at 39; the printer's own 10 px
    // widths put it at 30.
    EXPECT_EQ(Printed(g), (std::vector<Row>{{"ab", 0, 20}, {"cd", 30, 20}}))
        << "spaced by the printer's widths";
}
