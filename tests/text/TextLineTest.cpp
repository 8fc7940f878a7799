// TextLineTest.cpp — a line's segments without and with a syntax definition, its measuring in a
// fixed-advance font, its placeholder look-ups and its dirty flag.
#include "text/TextLine.h"
#include "platform/RecordingGraphics.h"
#include "platform/Thread.h"
#include "text/GapBuffer.h"

#include <gtest/gtest.h>

namespace {

/// Opens the protected parts that tests look at.
class ProbeLine : public TextLine {
public:
    using TextLine::ParseLine;
    using TextLine::TextLine;
    [[nodiscard]] const SegmentList& Words() const { return Segments(); }
    [[nodiscard]] const String& TabChar() const { return TABCHAR(); }
};

/// A context object to tell contexts apart by identity; never looked into.
std::shared_ptr<HighlightContext> NewContext() {
    auto owner = std::make_shared<int>(0);
    return std::shared_ptr<HighlightContext>(owner, reinterpret_cast<HighlightContext*>(owner.get()));
}

/// A small definition: every character that is not a space or a line break is a word of its own
/// colour run, "{name}" is a placeholder labelled "name", lines starting with "BEGIN" open a
/// block (with `indent`), "END" closes one, ":name" defines a symbol.
class FakeSyntax : public LineSyntax {
public:
    std::shared_ptr<HighlightContext>
    highlight(const String& text, SegmentList& segments, PlaceholderList& placeholders,
              const std::shared_ptr<HighlightContext>& openContext) override {
        seen.push_back(text);
        opened = openContext;
        std::size_t i = 0;
        while (i < text.size()) {
            const char32_t c = text[i];
            std::size_t j = i + 1;
            if (c == U'{') {
                while (j < text.size() && text[j] != U'}') ++j;
                const auto p = std::make_shared<TextPlaceholder>(
                    static_cast<int>(i), static_cast<int>(j + 1 - i), static_cast<int>(i + 1),
                    static_cast<int>(j - i - 1), Color(0x112233), Color(), false, false, false);
                segments.push_back(p);
                placeholders.push_back(p);
                i = j + 1;
                continue;
            }
            int type = TextSegment::kTypeWord;
            if (c == U' ') type = TextSegment::kTypeSpace;
            if (c == U'\r' || c == U'\n') {
                type = TextSegment::kTypeLineEnd;
                if (c == U'\r' && j < text.size() && text[j] == U'\n') ++j;
            } else if (c != U' ') {
                while (j < text.size() && text[j] != U' ' && text[j] != U'\r' && text[j] != U'\n' &&
                       text[j] != U'{')
                    ++j;
            }
            segments.push_back(std::make_shared<TextSegment>(static_cast<int>(i), static_cast<int>(j - i),
                                                             type, Color(0x0000FF), Color(), false, false,
                                                             false));
            i = j;
        }
        return result;
    }
    int isBlockStart(const String& text) override { return text.rfind(U"BEGIN", 0) == 0 ? indent : 0; }
    bool isBlockEnd(const String& text) override { return text.rfind(U"END", 0) == 0; }
    std::shared_ptr<SymbolTable> ScanSymbols(const String& text) override {
        if (text.empty() || text[0] != U':') return nullptr;
        auto table = std::make_shared<SymbolTable>();
        table->Set(
            std::make_shared<DocumentSymbol>(text.substr(1, text.find_first_of(U"\r\n") - 1), 0, U"label"));
        return table;
    }

    int indent = 2;
    std::shared_ptr<HighlightContext> result = NewContext();
    std::shared_ptr<HighlightContext> opened;
    std::vector<String> seen;
};

struct Seg {
    int type;
    int offset;
    int length;
    bool operator==(const Seg&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Seg& s) {
    return out << "{type " << s.type << ", " << s.offset << ", " << s.length << "}";
}

std::vector<Seg> Segments(const ProbeLine& line) {
    std::vector<Seg> out;
    for (const auto& s : line.Words()) out.push_back({s->Type, s->offset(), s->length()});
    return out;
}

/// A buffer holding `text` and a line over all of it.
struct LineOver {
    explicit LineOver(const String& text, int delimiter = 0, int tabWidth = 4)
        : line(0, static_cast<int>(text.size()), delimiter, tabWidth) {
        buffer.setText(text);
    }
    GapBuffer buffer;
    ProbeLine line;
};

struct ParseCase {
    const char32_t* text;
    int delimiter;
    std::vector<Seg> expected;
};

TEST(TextLineParse, DividesIntoWordsSpacesTabsAndTheLineEnd) {
    const ParseCase cases[] = {
        {U"ab  c\r\n", 2, {{0, 0, 2}, {1, 2, 1}, {1, 3, 1}, {0, 4, 1}, {3, 5, 2}}},
        {U"\tx", 0, {{2, 0, 1}, {0, 1, 1}}}, // no empty word before the tab
        {U"", 0, {}},
        {U"MOVE(1)\r", 1, {{0, 0, 7}, {3, 7, 1}}},
        {U"a\n", 1, {{0, 0, 1}, {3, 1, 1}}},
        {U" \t ", 0, {{1, 0, 1}, {2, 1, 1}, {1, 2, 1}}},
    };
    for (const auto& c : cases) {
        LineOver l(c.text, c.delimiter);
        l.line.ParseLine(l.buffer, Color(0x123456));
        EXPECT_EQ(Segments(l.line), c.expected) << ToUtf8(c.text);
        for (const auto& s : l.line.Words()) {
            EXPECT_EQ(s->textColor, Color(0x123456));
            EXPECT_FALSE(s->hasBackgroundColor);
            EXPECT_EQ(s->width, -1);
        }
    }
}

TEST(TextLineParse, ReadsTheLineWhereItLiesInTheBuffer) {
    GapBuffer buffer;
    buffer.setText(U"first\rsecond word\r");
    ProbeLine line(6, 12, 1, 4);
    line.ParseLine(buffer, Color());
    EXPECT_EQ(Segments(line), (std::vector<Seg>{{0, 0, 6}, {1, 6, 1}, {0, 7, 4}, {3, 11, 1}}));
}

struct WidthCase {
    const char32_t* text;
    int delimiter;
    bool showInvisibles;
    int upTo;
    float expected;
};

TEST(TextLineWidth, MeasuresTabsAsSpacesAndTheLineEndOnlyWhenShown) {
    const WidthCase cases[] = {
        {U"ab  c\r\n", 2, false, -1, 35}, // 2 + 1 + 1 + 1 characters, the line end counts nothing
        {U"ab  c\r\n", 2, true, -1, 42},  // a CR LF measures as one space
        {U"ab\r", 1, true, -1, 21},       {U"\tx", 0, false, -1, 35}, // tab at column 0: four spaces
        {U"abc\tx", 0, false, -1, 56},                                // tab at column 3: still four spaces
        {U"abcdef gh", 0, false, 3, 21}, // inside a word: only its first characters
        {U"abcdef gh", 0, false, 7, 49}, // at a segment's start: stops after the one before
        {U"ab\tcd", 0, false, 3, 42},    // a tab that upTo reaches into counts whole
        {U"abc", 0, false, 0, 0},         {U"", 0, true, -1, 0},
        {U"abc", 0, false, 50, 21}, // beyond the line: the whole line
    };
    for (const auto& c : cases) {
        LineOver l(c.text, c.delimiter);
        RecordingGraphics g;
        EXPECT_EQ(l.line.TextWidth(l.buffer, g, c.showInvisibles, c.upTo), c.expected)
            << ToUtf8(c.text) << " upTo " << c.upTo;
    }
}

TEST(TextLineWidth, ZeroTabWidthMakesTabsMeasureNothing) {
    LineOver l(U"a\tb", 0, 0);
    RecordingGraphics g;
    EXPECT_TRUE(l.line.TabChar().empty());
    EXPECT_EQ(l.line.TextWidth(l.buffer, g, false, -1), 14);
    l.line.setTabWidth(2);
    EXPECT_EQ(l.line.TextWidth(l.buffer, g, false, -1), 28);
}

TEST(TextLineWidth, UpToZeroNeitherParsesNorMeasures) {
    LineOver l(U"abc");
    RecordingGraphics g;
    EXPECT_EQ(l.line.TextWidth(l.buffer, g, false, 0), 0);
    EXPECT_TRUE(l.line.Words().empty());
    EXPECT_TRUE(g.Measured().empty());
}

TEST(TextLineWidth, PlaceholderMeasuresAsItsLabelWithPadding) {
    LineOver l(U"x {name} y");
    auto syntax = std::make_shared<FakeSyntax>();
    l.line.Highlight(syntax, l.buffer, nullptr, Color());
    RecordingGraphics g;
    // x, space, "  name  ", space, y
    EXPECT_EQ(l.line.TextWidth(l.buffer, g, false, -1), 7 + 7 + 56 + 7 + 7);
    // upTo reaching into the placeholder counts all of it
    EXPECT_EQ(l.line.TextWidth(l.buffer, g, false, 4), 7 + 7 + 56);
    EXPECT_NE(std::find(g.Measured().begin(), g.Measured().end(), String(U"  name  ")), g.Measured().end());
}

TEST(TextLineWidth, WholeLineUsesThePaintedWidthOnlyForTheSameFont) {
    LineOver l(U"abc");
    RecordingGraphics g;
    g.setTextFont(U"Courier");
    g.setTextSize(12);
    // Not painted yet (width 0): measures, and does not keep the result as the line's width; its
    // segment keeps its own, as painting would.
    EXPECT_EQ(l.line.TextWidth(l.buffer, g, false, -1), 21);
    EXPECT_EQ(l.line.TextWidth(l.buffer, g, false, -1), 21);
    EXPECT_EQ(l.line.TotalWidth(), 0);
    EXPECT_EQ(g.Measured().size(), 1U);

    l.line.width = 99.7; // as a paint would leave it
    EXPECT_EQ(l.line.TextWidth(l.buffer, g, false, -1), 99);
    EXPECT_EQ(l.line.ScreenWidth(), 99);
    g.setTextFont(U"courier"); // the font name compares without case
    EXPECT_EQ(l.line.TextWidth(l.buffer, g, false, -1), 99);
    g.setTextSize(14);
    EXPECT_EQ(l.line.TextWidth(l.buffer, g, false, -1), 21);
    EXPECT_EQ(l.line.width, 0);
}

TEST(TextLineWidth, CachedSegmentWidthsAreUsedUntilTheFontChanges) {
    LineOver l(U"ab cd");
    RecordingGraphics g;
    l.line.ParseLine(l.buffer, Color());
    for (const auto& s : l.line.Words()) {
        s->width = 10;
        s->lastFont = g.TextFont();
        s->lastSize = g.TextSize();
    }
    EXPECT_EQ(l.line.TextWidth(l.buffer, g, false, 5), 30);
    EXPECT_TRUE(g.Measured().empty());
    EXPECT_EQ(l.line.TextWidth(l.buffer, g, false, 1), 7); // a word cut at upTo is measured
    g.setTextSize(20);
    EXPECT_EQ(l.line.TextWidth(l.buffer, g, false, 5), 35);
}

TEST(TextLineHighlight, WithoutDefinitionParsesInTheGivenColourAndKeepsTheContext) {
    LineOver l(U"a b\r", 1);
    const auto context = NewContext();
    l.line.Context = context;
    l.line.isBlockStart = true;
    EXPECT_EQ(l.line.Highlight(nullptr, l.buffer, NewContext(), Color(0xFF0000)), nullptr);
    EXPECT_EQ(l.line.Context, context);
    EXPECT_TRUE(l.line.isBlockStart);
    EXPECT_EQ(Segments(l.line), (std::vector<Seg>{{0, 0, 1}, {1, 1, 1}, {0, 2, 1}, {3, 3, 1}}));
    EXPECT_EQ(l.line.Words().front()->textColor, Color(0xFF0000));
}

TEST(TextLineHighlight, AHighlightMadeWhileAPlainParseYieldsIsKept) {
    // Painting or measuring a line without segments parses it plainly, yielding on the way; the
    // highlighter may colour the same line at one of those yields.
    LineOver l(U"a b c d e\r", 1);
    const auto syntax = std::make_shared<FakeSyntax>();
    const int savedSlice = Thread::SliceMicroseconds();
    Thread::setSliceMicroseconds(0); // every yield point switches
    bool parsed = false;
    auto painter = std::make_shared<Thread>([&] {
        l.line.ParseLine(l.buffer, Color(0x000000));
        parsed = true;
    });
    painter->Run();
    Thread::YieldPoint(); // the parse starts and yields at its first space
    ASSERT_FALSE(parsed);
    l.line.Highlight(syntax, l.buffer, nullptr, Color());
    for (int i = 0; i < 100 && !parsed; ++i) Thread::YieldPoint();
    Thread::setSliceMicroseconds(savedSlice);
    ASSERT_TRUE(parsed);
    ASSERT_FALSE(l.line.Words().empty());
    for (const auto& word : l.line.Words()) {
        if (word->Type == TextSegment::kTypeWord) {
            EXPECT_EQ(word->textColor, Color(0x0000FF));
        }
    }
}

TEST(TextLineHighlight, EmptyLineEmptiesItsPartsKeepsItsContextAndLosesItsMarks) {
    LineOver l(U"{p}");
    auto syntax = std::make_shared<FakeSyntax>();
    l.line.Highlight(syntax, l.buffer, nullptr, Color());
    ASSERT_TRUE(l.line.HasPlaceholders());
    const auto context = l.line.Context;
    l.line.isBlockStart = true; // as the text it had before it was emptied left them
    l.line.isBlockEnd = true;
    l.line.setLength(0);
    EXPECT_EQ(l.line.Highlight(syntax, l.buffer, nullptr, Color()), nullptr);
    EXPECT_TRUE(l.line.Words().empty());
    EXPECT_FALSE(l.line.HasPlaceholders());
    EXPECT_EQ(l.line.LineSymbols, nullptr);
    EXPECT_EQ(l.line.Context, context);
    EXPECT_FALSE(l.line.isBlockStart);
    EXPECT_FALSE(l.line.isBlockEnd);
}

TEST(TextLineHighlight, WalksTheLineWithOneCrAndDropsThatCrsSegment) {
    struct Case {
        const char32_t* text;
        int delimiter;
        std::vector<Seg> expected;
    };
    const Case cases[] = {
        {U"ab c\r", 1, {{0, 0, 2}, {1, 2, 1}, {0, 3, 1}, {3, 4, 1}}}, // keeps its own CR
        {U"ab\r\n", 2, {{0, 0, 2}, {3, 2, 2}}},                       // keeps its CR LF
        {U"ab", 0, {{0, 0, 2}}},                                      // no line end of its own
    };
    for (const auto& c : cases) {
        LineOver l(c.text, c.delimiter);
        auto syntax = std::make_shared<FakeSyntax>();
        const auto open = NewContext();
        EXPECT_EQ(l.line.Highlight(syntax, l.buffer, open, Color()), syntax->result);
        EXPECT_EQ(syntax->opened, open);
        EXPECT_EQ(syntax->seen.back(), String(c.text) + U"\r");
        EXPECT_EQ(l.line.Context, syntax->result);
        EXPECT_EQ(Segments(l.line), c.expected) << ToUtf8(c.text);
    }
}

TEST(TextLineHighlight, KeepsOnlyWhetherTheLineStartsABlock) {
    const std::pair<int, bool> cases[] = {{2, true}, {-1, true}, {0, false}};
    for (const auto& [indent, expected] : cases) {
        LineOver l(U"BEGIN\r", 1);
        auto syntax = std::make_shared<FakeSyntax>();
        syntax->indent = indent;
        l.line.Highlight(syntax, l.buffer, nullptr, Color());
        EXPECT_EQ(l.line.isBlockStart, expected) << indent;
        EXPECT_FALSE(l.line.isBlockEnd);
    }
    LineOver end(U"END\r", 1);
    end.line.isBlockStart = true;
    end.line.Highlight(std::make_shared<FakeSyntax>(), end.buffer, nullptr, Color());
    EXPECT_FALSE(end.line.isBlockStart);
    EXPECT_TRUE(end.line.isBlockEnd);
}

TEST(TextLineHighlight, TakesItsSymbolsFromTheLinesOwnText) {
    LineOver l(U":LOOP\r", 1);
    l.line.Highlight(std::make_shared<FakeSyntax>(), l.buffer, nullptr, Color());
    ASSERT_NE(l.line.LineSymbols, nullptr);
    EXPECT_NE(l.line.LineSymbols->Lookup(U"loop"), nullptr);
}

TEST(TextLinePlaceholders, AreFoundStrictlyInsideAndAfterAnOffset) {
    GapBuffer buffer;
    buffer.setText(U"0123456789a {ab} {cd}\r");
    // The line starts at 10: "a {ab} {cd}\r"; placeholders at 2..5 and 7..10 of the line.
    ProbeLine line(10, 12, 1, 4);
    line.Highlight(std::make_shared<FakeSyntax>(), buffer, nullptr, Color());
    ASSERT_TRUE(line.HasPlaceholders());
    EXPECT_EQ(line.PlaceholderForOffset(12), nullptr); // its first character
    ASSERT_NE(line.PlaceholderForOffset(13), nullptr);
    EXPECT_EQ(line.PlaceholderForOffset(13)->offset(), 2);
    EXPECT_EQ(line.PlaceholderForOffset(16), nullptr); // just behind its last character
    EXPECT_EQ(line.PlaceholderForOffset(18)->offset(), 7);

    EXPECT_EQ(line.NextPlaceholderFromOffset(10)->offset(), 2);
    EXPECT_EQ(line.NextPlaceholderFromOffset(12)->offset(), 7); // one starting there is not next
    EXPECT_EQ(line.NextPlaceholderFromOffset(17), nullptr);
    EXPECT_EQ(line.NextPlaceholderFromOffset(0)->offset(), 2); // before the line: its first

    // ParseLine leaves the placeholders alone; Highlight empties them first.
    line.ParseLine(buffer, Color());
    EXPECT_TRUE(line.HasPlaceholders());
    line.Highlight(nullptr, buffer, nullptr, Color());
    EXPECT_FALSE(line.HasPlaceholders());
}

TEST(TextLineSegments, XPositionsFindTheSegmentByStoredWidths) {
    LineOver l(U"ab cd");
    l.line.ParseLine(l.buffer, Color());
    for (const auto& s : l.line.Words()) s->width = 10;
    EXPECT_EQ(l.line.LocalSegmentForXPos(10), l.line.Words()[0]); // a boundary gives the first
    EXPECT_EQ(l.line.LocalSegmentForXPos(11), l.line.Words()[1]);
    EXPECT_EQ(l.line.LocalSegmentForXPos(25), l.line.Words()[2]);
    EXPECT_EQ(l.line.LocalSegmentForXPos(500), l.line.Words()[2]); // beyond: the last
    EXPECT_EQ(l.line.LocalSegmentForXPos(-5), l.line.Words()[2]);
    LineOver empty(U"");
    EXPECT_EQ(empty.line.LocalSegmentForXPos(0), nullptr);
}

TEST(TextLineState, StartsShownUnfoldedCleanAndBecomesDirtyOnALengthChange) {
    ProbeLine line(5, 3, 1, 4);
    EXPECT_EQ(line.offset(), 5);
    EXPECT_EQ(line.length(), 3);
    EXPECT_EQ(line.delimiterLength, 1);
    EXPECT_TRUE(line.visible);
    EXPECT_FALSE(line.folded);
    EXPECT_FALSE(line.isDirty);
    EXPECT_EQ(line.width, 0);
    EXPECT_EQ(line.TabChar(), U"    ");
    line.setLength(3);
    EXPECT_FALSE(line.isDirty);
    line.setLength(4);
    EXPECT_TRUE(line.isDirty);
}

} // namespace
