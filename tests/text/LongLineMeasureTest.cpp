// LongLineMeasureTest.cpp — a long line typed into far along: painting it and placing the caret
// there measure only near the edit, and every x, hit and painted string stays what a line measured
// from scratch gives, with proportional widths, bold and italic runs and tabs.
#include "platform/RecordingGraphics.h"
#include "text/GapBuffer.h"
#include "text/TextLine.h"
#include "text/WidthMarks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

namespace {

constexpr int kSurfaceWidth = 400;

/// Proportional advances, bold and italic wider: every run's style changes its width. The advances
/// are multiples of 1/8 pixel, as a real font's are of 1/64.
class StyledGraphics : public RecordingGraphics {
public:
    /// `size` 0 keeps the default text size.
    explicit StyledGraphics(int width = kSurfaceWidth, int size = 0) : RecordingGraphics(width, 40) {
        if (size > 0) setTextSize(size);
        setCharWidth(7);
        setCharWidth(U'i', 3);
        setCharWidth(U'W', 11.5);
        setCharWidth(U'(', 4.25);
        setCharWidth(U' ', 5);
    }
    double StringWidth(const String& text) override {
        measured += text.size();
        double width = RecordingGraphics::StringWidth(text);
        if (Bold()) width *= 1.5;
        if (Italic()) width *= 1.25;
        return width;
    }
    std::uint64_t measured = 0; /// characters measured so far
};

/// Words, single spaces and single tabs. A word is bold when it starts with a capital; while the
/// line ends in '!' every word holding an 'a' is italic, so an edit at the end restyles runs
/// anywhere before it.
class StyledSyntax : public LineSyntax {
public:
    std::shared_ptr<HighlightContext> highlight(const String& text, SegmentList& segments, PlaceholderList&,
                                                const std::shared_ptr<HighlightContext>&) override {
        const std::size_t end = text.find_last_not_of(U"\r\n");
        const bool excited = end != String::npos && text[end] == U'!';
        for (std::size_t i = 0; i < text.size();) {
            const char32_t c = text[i];
            std::size_t j = i + 1;
            int type = TextSegment::kTypeWord;
            if (c == U' ') {
                type = TextSegment::kTypeSpace;
            } else if (c == U'\t') {
                type = TextSegment::kTypeTab;
            } else if (c == U'\r' || c == U'\n') {
                type = TextSegment::kTypeLineEnd;
            } else {
                while (j < text.size() && String(U" \t\r\n").find(text[j]) == String::npos) ++j;
            }
            const String word = text.substr(i, j - i);
            const bool bold = type == TextSegment::kTypeWord && c >= U'A' && c <= U'Z';
            const bool italic = type == TextSegment::kTypeWord && excited && word.find(U'a') != String::npos;
            segments.push_back(std::make_shared<TextSegment>(static_cast<int>(i), static_cast<int>(j - i),
                                                             type, Color(0x0000C8), Color(), bold, italic,
                                                             false));
            i = j;
        }
        return nullptr;
    }
    int isBlockStart(const String&) override { return 0; }
    bool isBlockEnd(const String&) override { return false; }
    std::shared_ptr<SymbolTable> ScanSymbols(const String&) override { return nullptr; }
};

/// Every call as text: what was drawn where, in which colour, font and style.
std::vector<std::string> Described(const std::vector<GraphicsCall>& calls) {
    std::vector<std::string> out;
    for (const auto& call : calls) {
        std::ostringstream text;
        text << call;
        out.push_back(text.str());
    }
    return out;
}

/// About `length` characters of statements, blanks and tabs, never the same stretch twice.
String Statements(int length) {
    String text;
    for (int n = 0; static_cast<int>(text.size()) < length; ++n) {
        text += n % 3 == 0 ? U"MOVE(" : U"wait(";
        text += ToUtf32(std::to_string(n * 7919 % 1000));
        text += n % 5 == 0 ? U")\t" : U") ";
        if (n % 11 == 0) text += U"iWia ";
    }
    text.resize(static_cast<std::size_t>(length));
    return text;
}

class LongLineTest : public ::testing::Test {
protected:
    /// A line over the whole buffer, highlighted and shown from its start.
    std::shared_ptr<TextLine> Open(const String& text) {
        buffer.setText(text);
        auto line = std::make_shared<TextLine>(0, static_cast<int>(text.size()), 0, 4);
        line->Highlight(syntax, buffer, nullptr, Color());
        PaintAt(*line, 0);
        return line;
    }
    /// Types or deletes as the line table has the line do it, then highlights the line again.
    void Edit(TextLine& line, int at, int removed, const String& typed) {
        line.NoteEdit(at);
        buffer.replace(at, removed, typed);
        line.setLength(line.length() - removed + static_cast<int>(typed.size()));
        line.Highlight(syntax, buffer, nullptr, Color());
    }
    /// Paints the line scrolled `scroll` pixels to the left; what was drawn.
    std::vector<std::string> PaintAt(TextLine& line, double scroll) {
        g.Clear();
        line.Paint(buffer, g, -scroll, 20, Color(), false, 0, 0, true);
        return Described(g.Calls());
    }
    /// A new line over the same text, measured from its start: what every answer must be.
    std::shared_ptr<TextLine> FromScratch() {
        auto line = std::make_shared<TextLine>(0, buffer.Length(), 0, tabWidth);
        line->Highlight(syntax, buffer, nullptr, Color());
        return line;
    }
    /// The scroll that shows the end of the line near the surface's right edge.
    double EndScroll(TextLine& line) {
        return line.TextWidth(buffer, g, false, line.length()) - kSurfaceWidth + 40;
    }

    std::shared_ptr<StyledSyntax> syntax = std::make_shared<StyledSyntax>();
    GapBuffer buffer;
    StyledGraphics g;
    int tabWidth = 4;
};

} // namespace

TEST_F(LongLineTest, AKeyAtTheEndMeasuresNoMoreOfTheLineThanAKeyAtItsStart) {
    const int length = 60000;
    auto line = Open(Statements(length));

    // A letter at the start, the line painted from its start, the caret placed after the letter.
    Edit(*line, 0, 0, U"e");
    g.measured = 0;
    PaintAt(*line, 0);
    (void)line->TextWidth(buffer, g, false, 1);
    const std::uint64_t atStart = g.measured;

    // Shown at its end (measured once, as scrolling there does), then a letter there.
    const double scroll = EndScroll(*line);
    PaintAt(*line, scroll);
    Edit(*line, line->length(), 0, U"e");
    g.measured = 0;
    PaintAt(*line, scroll);
    (void)line->TextWidth(buffer, g, false, line->length());
    const std::uint64_t atEnd = g.measured;

    // Near the edit only: at most the stretch before it on top of what the start needs, where
    // measuring from the line's start would be the whole line twice.
    EXPECT_LE(atEnd, atStart + 2 * WidthMarks::kStretch) << "at the start " << atStart;
    EXPECT_GT(atStart, 0u);
}

TEST_F(LongLineTest, XForOffsetHitsAndPaintingEqualAMeasureFromScratchAcrossEdits) {
    auto line = Open(Statements(9000));
    const auto check = [&](const std::string& step) {
        SCOPED_TRACE(step);
        const auto scratch = FromScratch();
        const int length = line->length();
        // The x of offsets near each edit place and spread over the line.
        for (int k = 0; k <= length; k += k % 997 < 40 ? 1 : 97) {
            StyledGraphics fresh(kSurfaceWidth, g.TextSize());
            ASSERT_EQ(line->TextWidth(buffer, g, false, k), scratch->TextWidth(buffer, fresh, false, k))
                << "offset " << k;
        }
        StyledGraphics wide(1 << 30, g.TextSize());
        scratch->Paint(buffer, wide, 0, 20, Color(), false, 0, 0, true);
        const double end = scratch->width;
        // Painted strings at scrolls from the start to the end, and the segment under points there.
        for (double scroll = 0; scroll < end; scroll += end / 13 + 17) {
            StyledGraphics window(kSurfaceWidth, g.TextSize());
            scratch->Paint(buffer, window, -scroll, 20, Color(), false, 0, 0, true);
            ASSERT_EQ(PaintAt(*line, scroll), Described(window.Calls())) << "scrolled " << scroll;
            for (int x = static_cast<int>(scroll); x < scroll + kSurfaceWidth; x += 9) {
                const auto a = line->LocalSegmentForXPos(x);
                const auto b = scratch->LocalSegmentForXPos(x);
                ASSERT_EQ(a->offset(), b->offset()) << "x " << x;
            }
        }
    };

    const double endScroll = EndScroll(*line);
    PaintAt(*line, endScroll);
    check("opened");
    Edit(*line, line->length(), 0, U"W");
    PaintAt(*line, EndScroll(*line));
    check("a capital typed at the end");
    Edit(*line, 4500, 0, U"\t");
    PaintAt(*line, 4500 * 6.0);
    check("a tab typed in the middle");
    // The same segments over other characters: only the line's own word of the edit tells.
    const String text = buffer.getText(0, buffer.Length());
    std::size_t inWord = 6000;
    while (String(U" \t(W").find(text[inWord - 1]) != String::npos ||
           String(U" \t(W").find(text[inWord]) != String::npos)
        ++inWord;
    Edit(*line, static_cast<int>(inWord), 1, U"W");
    PaintAt(*line, EndScroll(*line));
    check("a character inside a word replaced by a wider one");
    Edit(*line, 0, 1, U"");
    PaintAt(*line, 0);
    check("the first character deleted");
    PaintAt(*line, EndScroll(*line));
    Edit(*line, line->length(), 0, U"!");
    PaintAt(*line, EndScroll(*line));
    check("an edit at the end that makes words far before it italic");
    Edit(*line, line->length() - 1, 1, U"");
    PaintAt(*line, EndScroll(*line));
    check("and plain again");

    tabWidth = 7;
    line->setTabWidth(tabWidth);
    PaintAt(*line, EndScroll(*line));
    check("another tab width");
    g.setTextSize(14);
    PaintAt(*line, EndScroll(*line));
    Edit(*line, line->length() - 3, 0, U"a");
    PaintAt(*line, EndScroll(*line));
    check("another text size (the widths measured alike, but measured again)");
}

TEST_F(LongLineTest, TheXOfTheEndOfALineOfAMillionCharactersIsWherePaintingEndsIt) {
    // Past 2^21 pixels a float's step is a quarter pixel and more: single-precision sums of
    // widths with fractions drift from painting's by pixels, then by whole characters.
    auto line = Open(Statements(1000000));
    const int length = line->length();
    StyledGraphics wide(1 << 30, g.TextSize());
    line->Paint(buffer, wide, 0, 20, Color(), false, 0, 0, true);
    const double painted = line->width;
    ASSERT_GT(painted, 1 << 22);
    EXPECT_EQ(line->TextWidth(buffer, g, false, length), painted);
    EXPECT_EQ(FromScratch()->TextWidth(buffer, g, false, length), painted);
    // The segment under a point left of the end is the last one, as painting placed it.
    const auto last = line->Segments().back();
    EXPECT_EQ(line->LocalSegmentForXPos(static_cast<int>(painted) - 1), last);
}

TEST_F(LongLineTest, TheCaretPlacedFarAlongMeasuresTheLineOnceForItAndThePaintThere) {
    const int length = 200000;
    auto line = Open(Statements(length));
    g.measured = 0;
    const double x = line->TextWidth(buffer, g, false, length - 10);
    const std::uint64_t placing = g.measured;
    // The paint that shows the caret, and a hit test there, start from what placing it measured.
    g.measured = 0;
    PaintAt(*line, x - kSurfaceWidth / 2.0);
    const auto under = line->LocalSegmentForXPos(static_cast<int>(x) + 1);
    EXPECT_LE(under->offset(), length - 10);
    EXPECT_GT(under->offset() + under->length(), length - 10);
    EXPECT_LE(g.measured, static_cast<std::uint64_t>(2 * WidthMarks::kStretch))
        << "placing measured " << placing;
    EXPECT_GE(placing, static_cast<std::uint64_t>(length - 10 - WidthMarks::kStretch));
}
