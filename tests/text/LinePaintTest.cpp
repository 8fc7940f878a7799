// LinePaintTest.cpp — a line painting itself onto the recording graphics: segment colours and
// styles, invisible-character glyphs, skipped indentation, placeholder boxes when selected and
// not, the folded-block trail, the width cache, and the helpers the field paints with.
#include "platform/Exceptions.h"
#include "platform/Picture.h"
#include "platform/RecordingGraphics.h"
#include "text/CharSelection.h"
#include "text/GapBuffer.h"
#include "text/LinePaintServices.h"
#include "text/TextLine.h"

#include <gtest/gtest.h>

namespace {

using Kind = GraphicsCall::Kind;
// Distinct colours, so that each expectation shows whether a drawn string took its segment's
// colour, the caller's colour or the selection-derived glyph colour.
constexpr Color kRed(0xC00000);
constexpr Color kBlue(0x0000C8);
constexpr Color kGreen(0x2E7D32);
constexpr Color kMaroon(0x800000);
constexpr Color kSelection(0x80A0C0);
constexpr Color kGlyph(0x4E6E8E); // kSelection 50 darker
constexpr Color kBox(0xE9EFFA);

/// Opens the protected parts a painter reads.
class ProbeLine : public TextLine {
public:
    using TextLine::TextLine;
    // Returns the segment list by reference, so a test can replace it before painting. Paint then
    // draws those segments instead of dividing the text itself.
    SegmentList& Words() { return words(); }
    // Segments keep their own colours and styles only while this flag is set; otherwise the
    // caller's colour wins, as the second test shows.
    void setHighlighted(bool on) { highlighted = on; }
};

/// Known colours and, when given, a trail picture; installed for each test.
class TestServices : public LinePaintServices {
public:
    Color HighlightColor() override { return kSelection; }
    // The trail stays null unless a test sets it, and the missing-trail test relies on that.
    std::shared_ptr<Picture> BlockFoldedTrailImage() override { return trail; }
    std::shared_ptr<Picture> trail;
};

// The background is always Color(), so Paint fills nothing behind these segments.
std::shared_ptr<TextSegment> Seg(int offset, int length, int type, Color color = Color(), bool bold = false,
                                 bool italic = false) {
    return std::make_shared<TextSegment>(offset, length, type, color, Color(), bold, italic, false);
}

/// One drawn string as a test reads it.
struct Drawn {
    std::string text;
    int x;
    int y;
    // Kept as the raw value so defaulted equality compares colours exactly.
    std::uint32_t color;
    bool bold = false;
    bool italic = false;
    // Whole-struct equality lets EXPECT_EQ compare entire vectors of drawn strings; the operator<<
    // below prints each mismatch readably.
    bool operator==(const Drawn&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Drawn& d) {
    return out << "\"" << d.text << "\" (" << d.x << "," << d.y << ") " << Color(d.color)
               << (d.bold ? " bold" : "") << (d.italic ? " italic" : "");
}

// Collects DrawString calls in the order they were made; args[0] is x and args[1] is the baseline
// y.
std::vector<Drawn> Strings(const RecordingGraphics& g) {
    std::vector<Drawn> out;
    for (const auto& c : g.CallsOf(Kind::DrawString))
        out.push_back({ToUtf8(c.text), c.args[0], c.args[1], c.color.Value(), c.bold, c.italic});
    return out;
}

class LinePaintTest : public ::testing::Test {
protected:
    // Install sets shared state, so TearDown clears it again, and no later test sees this test's
    // colours or trail.
    void SetUp() override { LinePaintServices::Install(services); }
    void TearDown() override { LinePaintServices::Install(nullptr); }

    /// A line over the whole of `text`, which becomes the buffer's text.
    std::shared_ptr<ProbeLine> Line(const String& text, int tabWidth = 4) {
        // The line always starts at offset 0 and spans the whole new text, so the buffer's text
        // must be set before the line is made.
        buffer.setText(text);
        return std::make_shared<ProbeLine>(0, static_cast<int>(text.size()), 0, tabWidth);
    }

    std::shared_ptr<TestServices> services = std::make_shared<TestServices>();
    GapBuffer buffer;
    RecordingGraphics g;
};

} // namespace

TEST_F(LinePaintTest, HighlightedSegmentsDrawInTheirOwnColoursAndStylesPlusTheLines) {
    auto line = Line(U"MOVE(1) ;c\r");
    line->Words() = {Seg(0, 7, TextSegment::kTypeWord, kBlue, true), Seg(7, 1, TextSegment::kTypeSpace),
                     Seg(8, 2, TextSegment::kTypeWord, kGreen, false, true),
                     Seg(10, 1, TextSegment::kTypeLineEnd)};
    line->setHighlighted(true);
    line->underline = true;
    // The recording graphics gives 7 px per character. "MOVE(1)" spans 5..54, the space 54..61,
    // and ";c" starts at 61. The space and the line end are measured but never drawn as strings.
    line->Paint(buffer, g, 5, 20, kRed, false, 0, 0, true);
    EXPECT_EQ(Strings(g), (std::vector<Drawn>{{"MOVE(1)", 5, 20, kBlue.Value(), true, false},
                                              {";c", 61, 20, kGreen.Value(), false, true}}));
    for (const auto& c : g.CallsOf(Kind::DrawString)) EXPECT_TRUE(c.underline) << c;
    // Without invisibles the line end adds no width, so only MOVE(1), the space and ";c" count.
    EXPECT_EQ(line->width, 49 + 7 + 14);
}

TEST_F(LinePaintTest, ALineNoDefinitionHighlightedTakesTheCallersColour) {
    auto line = Line(U"MOVE x");
    line->Words() = {Seg(0, 4, TextSegment::kTypeWord, kBlue), Seg(4, 1, TextSegment::kTypeSpace),
                     Seg(5, 1, TextSegment::kTypeWord, kGreen)};
    line->Paint(buffer, g, 0, 20, kRed, false, 0, 0, true);
    // Without the highlighted flag the segment colours are ignored: both words take kRed, and "x"
    // lands at 4 × 7 + 7 = 35.
    EXPECT_EQ(Strings(g), (std::vector<Drawn>{{"MOVE", 0, 20, kRed.Value()}, {"x", 35, 20, kRed.Value()}}));
}

TEST_F(LinePaintTest, ALineWithoutSegmentsDividesItselfFirst) {
    auto line = Line(U"MOVE WAIT");
    line->Paint(buffer, g, 0, 20, kRed, false, 0, 0, true);
    EXPECT_EQ(Strings(g),
              (std::vector<Drawn>{{"MOVE", 0, 20, kRed.Value()}, {"WAIT", 35, 20, kRed.Value()}}));
    // The line divides itself into word, space, word, which makes three segments.
    EXPECT_EQ(line->Words().size(), 3u);
}

TEST_F(LinePaintTest, InvisiblesShowAsGlyphsOnlyWhenAskedAndAlwaysAdvance) {
    struct Case {
        bool show;
        std::vector<Drawn> drawn;
        double width;
    };
    const Case cases[] = {
        {true,
         {{"\u279D", 0, 20, kGlyph.Value()},
          {"A", 28, 20, kRed.Value()},
          {"\u00B7", 35, 20, kGlyph.Value()},
          {"B", 42, 20, kRed.Value()},
          {"\u00B6", 49, 20, kGlyph.Value()}},
         56},
        {false, {{"A", 28, 20, kRed.Value()}, {"B", 42, 20, kRed.Value()}}, 49},
    };
    for (const Case& c : cases) {
        auto line = Line(U"\tA B\r");
        g.Clear();
        line->Paint(buffer, g, 0, 20, kRed, c.show, 0, 0, true);
        EXPECT_EQ(Strings(g), c.drawn) << "invisibles " << c.show;
        EXPECT_EQ(line->width, c.width) << "invisibles " << c.show;
    }
}

TEST_F(LinePaintTest, WithoutLeadingWhitespaceTheFirstWordStandsAtTheLeftEdge) {
    auto line = Line(U"\t  MOVE x\r");
    // With the last argument false, the tab and the two spaces are skipped rather than drawn, so
    // MOVE starts at x = 12 itself.
    line->Paint(buffer, g, 12, 20, kRed, true, 0, 0, false);
    const auto drawn = Strings(g);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), (Drawn{"MOVE", 12, 20, kRed.Value()}));
    EXPECT_EQ(line->width, 28 + 7 + 7 + 7); // MOVE, space, x, line end: the indentation is left out
}

TEST_F(LinePaintTest, SegmentsOffTheSurfaceAreMeasuredButNotDrawn) {
    auto line = Line(U"aaaa bb cc");
    // Starting at −40, "aaaa" covers −40..−12 and is entirely off the surface, so it is skipped.
    // "bb" at −5 is partly visible and is drawn; "cc" follows at −5 + 14 + 7 = 16.
    line->Paint(buffer, g, -40, 20, kRed, false, 0, 0, true);
    EXPECT_EQ(Strings(g), (std::vector<Drawn>{{"bb", -5, 20, kRed.Value()}, {"cc", 16, 20, kRed.Value()}}));
    // Ten characters at 7 px each; skipped segments still add their width.
    EXPECT_EQ(line->width, 70);
    g.Clear();
    // A baseline this far down puts the whole line below the surface, so nothing is drawn, yet the
    // width is still computed.
    line->Paint(buffer, g, 0, 20 + 600 + 13 + 1, kRed, false, 0, 0, true);
    EXPECT_TRUE(Strings(g).empty()) << "below the surface";
    EXPECT_EQ(line->width, 70);
}

TEST_F(LinePaintTest, WidthsAreMeasuredOnceUntilFontOrInvisiblesChange) {
    auto line = Line(U"MOVE(1) x\r");
    line->Paint(buffer, g, 0, 20, kRed, false, 0, 0, true);
    EXPECT_FALSE(g.Measured().empty());
    g.Clear();
    line->Paint(buffer, g, 0, 20, kRed, false, 0, 0, true);
    EXPECT_TRUE(g.Measured().empty()) << "the cached widths serve a repaint";
    // No Clear comes before this paint, so the four measurements come from this call alone:
    // MOVE(1), space, x and the line end.
    line->Paint(buffer, g, 0, 20, kRed, true, 0, 0, true);
    EXPECT_EQ(g.Measured().size(), 4u) << "switching invisibles measures every segment again";
    g.Clear();
    g.setTextSize(14);
    line->Paint(buffer, g, 0, 20, kRed, true, 0, 0, true);
    EXPECT_EQ(g.Measured().size(), 4u) << "so does another size";
}

TEST_F(LinePaintTest, APlaceholderIsABoxDarkerAndInvertedOnlyWhenWhollySelected) {
    struct Case {
        const char* name;
        int selStart;
        int selLength;
        Color fill;
        Color outline;
        Color label;
    };
    // The plain outline is the box colour 30 darker in each channel. A whole selection darkens the
    // fill and the outline by another 50, and the label becomes the bitwise complement of kMaroon.
    const Color outline = Color::RGB(kBox.Red() - 30, kBox.Green() - 30, kBox.Blue() - 30);
    const Case cases[] = {
        {"unselected", 0, 0, kBox, outline, kMaroon},
        {"wholly selected", 102, 7, Color::RGB(kBox.Red() - 50, kBox.Green() - 50, kBox.Blue() - 50),
         Color::RGB(outline.Red() - 50, outline.Green() - 50, outline.Blue() - 50), Color(0x7FFFFF)},
        {"partly selected", 103, 20, kBox, outline, kMaroon},
    };
    for (const Case& c : cases) {
        // The field's selection is absolute: the line stands at offset 100.
        buffer.setText(String(100, U'.') + U"a <#lbl#> b");
        auto line = std::make_shared<ProbeLine>(100, 11, 0, 4);
        const auto placeholder =
            std::make_shared<TextPlaceholder>(2, 7, 4, 3, kMaroon, kBox, false, false, false);
        line->Words() = {Seg(0, 1, 0, kBlue), Seg(1, 1, 1), placeholder, Seg(9, 1, 1), Seg(10, 1, 0, kBlue)};
        line->setHighlighted(true);
        g.Clear();
        line->Paint(buffer, g, 0, 20, kRed, false, c.selStart, c.selLength, true);
        const auto fills = g.CallsOf(Kind::FillRoundRect);
        const auto outlines = g.CallsOf(Kind::DrawRoundRect);
        ASSERT_EQ(fills.size(), 1u) << c.name;
        ASSERT_EQ(outlines.size(), 1u) << c.name;
        // x = 14 follows "a " (2 × 7), y = 10 is the top (baseline 20 − 10), and the width 49
        // holds the seven characters of "  lbl  ".
        EXPECT_EQ(fills[0].args, (std::vector<int>{14, 10, 49, 14, 13, 13})) << c.name;
        EXPECT_EQ(outlines[0].args, fills[0].args) << c.name;
        EXPECT_EQ(fills[0].color, c.fill) << c.name;
        EXPECT_EQ(outlines[0].color, c.outline) << c.name;
        const auto drawn = Strings(g);
        // Three strings are drawn: "a", the padded label and "b". The spaces between them are not
        // drawn.
        ASSERT_EQ(drawn.size(), 3u) << c.name;
        EXPECT_EQ(drawn[1], (Drawn{"  lbl  ", 14, 20, c.label.Value()})) << c.name;
    }
}

TEST_F(LinePaintTest, AFoldedLineEndsInTheTrailPicture) {
    services->trail = std::make_shared<Picture>(6, 4, 32);
    struct Case {
        String text;
        std::vector<int> at;
    };
    // x after the text + 3; top (20 - 10) + (13 - 4) / 2 + 1, in whole pixels.
    const Case cases[] = {{U"MOVE\r", {31, 15}}, {U"", {3, 15}}};
    for (const Case& c : cases) {
        auto line = Line(c.text);
        line->folded = true;
        g.Clear();
        line->Paint(buffer, g, 0, 20, kRed, false, 0, 0, true);
        const auto pictures = g.CallsOf(Kind::DrawPicture);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].args, c.at);
        EXPECT_EQ(pictures[0].picture, services->trail.get());
    }
}

TEST_F(LinePaintTest, AMissingTrailPictureLeavesTheMarkerOut) {
    auto line = Line(U"MOVE\r");
    line->folded = true;
    // Without a trail picture, Paint still draws the text and skips only the marker.
    EXPECT_NO_THROW(line->Paint(buffer, g, 0, 20, kRed, false, 0, 0, true));
    EXPECT_TRUE(g.CallsOf(Kind::DrawPicture).empty());
    EXPECT_EQ(Strings(g).size(), 1u);
}

TEST_F(LinePaintTest, SegmentsPastTheLinesTextDrawOnlyWhatTheLineHolds) {
    // Segments left from before an edit that shortened the line (a repaint comes before the
    // line is highlighted again): nothing outside the line's current text is read.
    auto line = Line(U"ab\rcd");
    // The line now covers just "ab", while the segments below still reach to offset 7.
    line->setLength(2);
    line->Words() = {Seg(0, 2, 0), Seg(2, 3, 0), Seg(5, 2, 0)};
    EXPECT_NO_THROW(line->Paint(buffer, g, 0, 20, kRed, false, 0, 0, true));
    const auto drawn = Strings(g);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().text, "ab");
    // None of the stale text ("\r", "c" or "d") may reach the surface.
    for (const auto& d : drawn) EXPECT_EQ(d.text.find_first_of("\rcd"), std::string::npos) << d;
    // Printing and measuring must also tolerate the stale segments.
    EXPECT_NO_THROW(line->PrinterPaint(buffer, g, 0, 20, 10, kRed, false, true));
    EXPECT_NO_THROW(line->TextWidth(buffer, g, false, -1));
}

TEST_F(LinePaintTest, CharToDisplayAtShowsWhatStandsOnScreen) {
    struct Case {
        int index;
        bool show;
        String expected;
    };
    // A tab shows as four spaces (tab width 4). The \r and \n each show as ¶ with invisibles on,
    // and as nothing with invisibles off.
    const Case cases[] = {{0, false, U"    "}, {1, false, U"a"},     {2, false, U" "}, {3, true, U"\u00B6"},
                          {3, false, U""},     {4, true, U"\u00B6"}, {4, false, U""}};
    auto line = Line(U"\ta \r\n");
    for (const Case& c : cases)
        EXPECT_EQ(line->CharToDisplayAt(buffer, c.index, c.show), c.expected) << c.index << " " << c.show;
}

TEST_F(LinePaintTest, AppendHighlightedWordsAddsARangePerSegmentWithABackground) {
    buffer.setText(String(50, U'.') + U"ab /*c*/\r");
    auto line = std::make_shared<ProbeLine>(50, 9, 1, 4);
    // Only the last two segments have a background, and the line end is one of them.
    line->Words() = {Seg(0, 2, 0), Seg(2, 1, 1),
                     std::make_shared<TextSegment>(3, 5, 0, kGreen, Color(0xFFFFE0), false, false, false),
                     std::make_shared<TextSegment>(8, 1, 3, kGreen, Color(0xFFFFE0), false, false, false)};
    std::vector<std::shared_ptr<CharSelection>> ranges{std::make_shared<CharSelection>()};
    line->AppendHighlightedWords(ranges, 7);
    ASSERT_EQ(ranges.size(), 3u) << "the ranges already there stay";
    // Range offsets are absolute: line offset 50 plus segment offset 3 gives 53. The line end at 8
    // gives 58.
    EXPECT_EQ(ranges[1]->offset(), 53);
    EXPECT_EQ(ranges[1]->length(), 5);
    EXPECT_EQ(ranges[2]->offset(), 58);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(ranges[i]->StartLine, 7);
        EXPECT_EQ(ranges[i]->EndLine, 7);
        EXPECT_EQ(ranges[i]->SelectionColor, Color(0xFFFFE0));
        EXPECT_TRUE(ranges[i]->LosesFocus);
        EXPECT_FALSE(ranges[i]->Rounded);
    }
    line->Words().resize(2);
    // Once the segments with a background are gone, nothing is appended.
    line->AppendHighlightedWords(ranges, 7);
    EXPECT_EQ(ranges.size(), 3u);
}
