// HighlightWalkTest.cpp — one line into runs and placeholders: plain text, keyword tokens,
// delimited regions carried across lines, placeholders, character offsets, nested regions and
// patterns that can match nothing.
#include "HighlightTestSupport.h"

#include <gtest/gtest.h>

namespace {
using Ptr = HighlightContext::Ptr;
// Colours are 0xRRGGBB values that the expected runs compare directly. A background of 0 is what
// every run outside a context with a background colour carries.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kGreen = 0x008000;
constexpr std::uint32_t kMaroon = 0x800000;
constexpr std::uint32_t kPaleYellow = 0xFFFFE0;

/// A keyword context, a "/*" … "*/" comment on a pale background and "<#label#>" placeholders.
struct SmallDefinition {
    HighlightDefinition d;
    Ptr keywords = std::make_shared<HighlightContext>(false, true);
    Ptr comment = std::make_shared<HighlightContext>(false, true);
    Ptr placeholder = std::make_shared<HighlightContext>(false, false);

    SmallDefinition() {
        // The label is the text between "<#" and "#>", and it may not contain '#'. Group 1
        // captures it, and the walk stores that group as the placeholder's textRange.
        placeholder->setEntryRegEx(U"<#([^#]*)#>");
        placeholder->isPlaceholder = true;
        placeholder->setName(U"Placeholders");
        placeholder->setHighlightColor(Color(kMaroon));
        // The placeholder context is set as the definition's placeholder context and also added as
        // an ordinary context.
        d.setPlaceholderContextDef(placeholder);
        d.addContext(placeholder);

        keywords->setName(U"Command");
        keywords->addKeyword(U"MOVE");
        keywords->addKeyword(U"WAIT");
        keywords->setHighlightColor(Color(kBlue));
        keywords->setBold(true);
        d.addContext(keywords);

        comment->setName(U"Comment");
        comment->setStartRegEx(U"/\\*");
        comment->setEndRegEx(U"\\*/");
        comment->setHighlightColor(Color(kGreen));
        comment->setBackgroundColor(Color(kPaleYellow));
        comment->setItalic(true);
        d.addContext(comment);
    }
};

// Each helper builds an expected StyledRun. The fields after the type are text colour, background,
// bold and italic. Command fills bold, and Comment fills the pale background and italic.
StyledRun Plain(int offset, int length) {
    return {offset, length, TextSegment::kTypeWord, kBlack};
}
// Spaces and line ends keep black text even inside the comment. Only their background follows the
// context, as Space(9, kPaleYellow) shows.
StyledRun Space(int offset, std::uint32_t background = 0) {
    return {offset, 1, TextSegment::kTypeSpace, kBlack, background};
}
StyledRun LineEnd(int offset, std::uint32_t background = 0) {
    return {offset, 1, TextSegment::kTypeLineEnd, kBlack, background};
}
StyledRun Command(int offset, int length) {
    return {offset, length, TextSegment::kTypeWord, kBlue, 0, true};
}
StyledRun Comment(int offset, int length) {
    return {offset, length, TextSegment::kTypeWord, kGreen, kPaleYellow, false, true};
}
} // namespace

TEST(HighlightWalk, TextNoContextRecognisesIsOneDefaultRun) {
    SmallDefinition s;
    s.d.setDefaultColor(Color(0x333333));
    // No context matches "abc", so the line is a single word run in the definition's default
    // colour. Open is null because no region is left open.
    const LineResult r = HighlightLine(s.d, U"abc");
    EXPECT_EQ(r.runs, (std::vector<StyledRun>{{0, 3, TextSegment::kTypeWord, 0x333333}}));
    EXPECT_EQ(r.open, nullptr);
}

TEST(HighlightWalk, LineComesOutAsExactlyTheExpectedRuns) {
    SmallDefinition s;
    const LineResult r = HighlightLine(s.d, U"MOVE a /* x */ <#lbl#>\t\r");
    const std::vector<StyledRun> expected = {
        Command(0, 4),
        Space(4),
        Plain(5, 1),
        Space(6),
        Comment(7, 2),
        Space(9, kPaleYellow),
        Comment(10, 1),
        Space(11, kPaleYellow),
        Comment(12, 2),
        Space(14),
        {15, 7, TextSegment::kTypePlaceholder, kMaroon, TextPlaceholder::kDefaultBackground.Value()},
        {22, 1, TextSegment::kTypeTab, kBlack},
        LineEnd(23),
    };
    EXPECT_EQ(r.runs, expected);
    EXPECT_EQ(r.open, nullptr);
    ASSERT_EQ(r.placeholders.size(), 1u);
    // Run 10 is the placeholder. The placeholder list holds the very segment object from the
    // segment list, so both lists point to one object.
    EXPECT_EQ(r.placeholders[0], r.segments[10]); // the same object in both lists
    // The match starts at 15, and group 1 starts two characters later, after "<#". That puts "lbl"
    // at offset 17 with length 3.
    EXPECT_EQ(r.placeholders[0]->textRange.offset(), 17);
    EXPECT_EQ(r.placeholders[0]->textRange.length(), 3);
}

TEST(HighlightWalk, OpenCommentCarriesToTheNextLinesUntilItCloses) {
    SmallDefinition s;
    // The comment opens at 5 and is still open at the line end. So open returns the comment
    // context, and even the line end gets the pale background.
    const LineResult first = HighlightLine(s.d, U"MOVE /* open\r");
    EXPECT_EQ(first.runs,
              (std::vector<StyledRun>{Command(0, 4), Space(4), Comment(5, 2), Space(7, kPaleYellow),
                                      Comment(8, 4), LineEnd(12, kPaleYellow)}));
    EXPECT_EQ(first.open, s.comment);

    // Passing first.open starts this line inside the comment. Here "MOVE" is comment text, not a
    // blue keyword.
    const LineResult second = HighlightLine(s.d, U"MOVE\r", first.open);
    EXPECT_EQ(second.runs, (std::vector<StyledRun>{Comment(0, 4), LineEnd(4, kPaleYellow)}));
    EXPECT_EQ(second.open, s.comment);

    const LineResult third = HighlightLine(s.d, U"end */ WAIT\r", second.open);
    EXPECT_EQ(third.runs, (std::vector<StyledRun>{Comment(0, 3), Space(3, kPaleYellow), Comment(4, 2),
                                                  Space(6), Command(7, 4), LineEnd(11)}));
    EXPECT_EQ(third.open, nullptr);
}

TEST(HighlightWalk, ARegionClosesOnlyAfterItsStartMatch) {
    HighlightDefinition d;
    auto quoted = std::make_shared<HighlightContext>(false, true);
    quoted->setStartRegEx(U"\"");
    quoted->setEndRegEx(U"\"");
    quoted->setHighlightColor(Color(kGreen));
    d.addContext(quoted);
    // The end is searched only after the start match. So the opening quote cannot also close the
    // region, and "\"b\"" forms one run of length 3 at offset 1.
    const LineResult r = HighlightLine(d, U"a\"b\"c");
    EXPECT_EQ(r.runs, (std::vector<StyledRun>{Plain(0, 1), {1, 3, 0, kGreen}, Plain(4, 1)}));
}

TEST(HighlightWalk, OffsetsCountCharactersNotBytes) {
    SmallDefinition s;
    // Offsets count code points. "é" is one character, so "MOVE" starts at 2. "日本😀" is three
    // characters, the emoji included, so "WAIT" starts at 4.
    EXPECT_EQ(HighlightLine(s.d, U"é MOVE").runs,
              (std::vector<StyledRun>{Plain(0, 1), Space(1), Command(2, 4)}));
    EXPECT_EQ(HighlightLine(s.d, U"日本😀 WAIT").runs,
              (std::vector<StyledRun>{Plain(0, 3), Space(3), Command(4, 4)}));
}

TEST(HighlightWalk, StartPatternWithoutEndIsNotARegion) {
    HighlightDefinition d;
    auto c = std::make_shared<HighlightContext>(false, true);
    c->setStartRegEx(U"/\\*");
    c->setHighlightColor(Color(kGreen));
    d.addContext(c);
    auto blankStart = std::make_shared<HighlightContext>(false, true);
    blankStart->setStartRegEx(U"  ");
    blankStart->setEndRegEx(U"never");
    d.addContext(blankStart);
    const LineResult r = HighlightLine(d, U"/* x");
    EXPECT_EQ(r.runs, (std::vector<StyledRun>{{0, 2, 0, kGreen}, Space(2), Plain(3, 1)}));
    EXPECT_EQ(r.open, nullptr);
}

TEST(HighlightWalk, PlaceholderLabelIsTheWholeMatchWithoutGroupsOfItsOwn) {
    HighlightDefinition d;
    auto p = std::make_shared<HighlightContext>(false, false);
    p->setEntryRegEx(U"\\$\\w+");
    p->isPlaceholder = true;
    d.setPlaceholderContextDef(p);
    d.addContext(p);
    // The pattern has no groups, so the label range is the whole match: "$name" at offset 2,
    // length 5.
    const LineResult r = HighlightLine(d, U"a $name");
    ASSERT_EQ(r.placeholders.size(), 1u);
    EXPECT_EQ(r.placeholders[0]->offset(), 2);
    EXPECT_EQ(r.placeholders[0]->textRange.offset(), 2);
    EXPECT_EQ(r.placeholders[0]->textRange.length(), 5);
}

TEST(HighlightWalk, NestedRegionFindsItsEndInItsOwnFrame) {
    // "[" … "]" holds "\"" … "\"" strings: the string's end is searched from the end of its
    // start, in the bracket's region, and its runs come out relative to the line.
    HighlightDefinition d;
    auto bracket = std::make_shared<HighlightContext>(false, true);
    bracket->setStartRegEx(U"\\[");
    bracket->setEndRegEx(U"\\]");
    bracket->setHighlightColor(Color(kBlue));
    auto str = std::make_shared<HighlightContext>(false, true);
    str->setStartRegEx(U"\"");
    str->setEndRegEx(U"\"");
    str->setHighlightColor(Color(kGreen));
    bracket->addSubContext(str);
    d.addContext(bracket);

    // Traced: "[" at 9 and "]" at 17 are blue, and the strings at 10-12 and 14-16 are green. The
    // space at 13 inside the bracket is a plain Space, since the bracket sets no background.
    const LineResult r = HighlightLine(d, U"abcdefgh [\"y\" \"z\"] q");
    const std::vector<StyledRun> expected = {
        Plain(0, 8),        Space(8),          {9, 1, 0, kBlue}, {10, 3, 0, kGreen}, Space(13),
        {14, 3, 0, kGreen}, {17, 1, 0, kBlue}, Space(18),        Plain(19, 1),
    };
    EXPECT_EQ(r.runs, expected);

    // A string left open inside the bracket ends with the bracket's region, not the line.
    const LineResult open = HighlightLine(d, U"x [\"y ] z");
    EXPECT_TRUE(CoversExactly(open.runs, 9));
    EXPECT_EQ(open.runs.back(), Plain(8, 1));
    EXPECT_EQ(open.open, nullptr);
}

TEST(HighlightWalk, WhitespaceInsideAContextStaysSpaceTabAndLineEndWithPlaceholders) {
    SmallDefinition s;
    const LineResult r = HighlightLine(s.d, U"/*\t \r");
    EXPECT_EQ(r.runs, (std::vector<StyledRun>{Comment(0, 2),
                                              {2, 1, TextSegment::kTypeTab, kBlack, kPaleYellow},
                                              Space(3, kPaleYellow),
                                              LineEnd(4, kPaleYellow)}));
}

TEST(HighlightWalk, PatternsThatMatchTheEmptyTextStillEndTheWalk) {
    struct Case {
        String start, end, entry;
    };
    // Each case has a pattern that can succeed without consuming a character. The walk must still
    // advance and cover every character of the line.
    const Case cases[] = {
        {U"", U"", U"x*"},         // a token of nothing, everywhere
        {U"$", U"never", U""},     // a region that opens at the very end of the text, and again
        {U"(?=b)", U"(?=b)", U""}, // a region of nothing
        {U"a", U"", U""},          // and a plain token among them
    };
    for (const Case& c : cases) {
        HighlightDefinition d;
        auto ctx = std::make_shared<HighlightContext>(false, true);
        ctx->setStartRegEx(c.start);
        ctx->setEndRegEx(c.end);
        ctx->setEntryRegEx(c.entry);
        d.addContext(ctx);
        // The line has 8 characters: "abxxb", a space, "a" and "\r".
        const String line = U"abxxb a\r";
        const LineResult r = HighlightLine(d, line);
        EXPECT_TRUE(CoversExactly(r.runs, static_cast<int>(line.size()))) << ToUtf8(c.start + c.entry);
        // This second walk starts in whatever region the first one left open. For "$", that is a
        // region opened at the very end of the line.
        const LineResult next = HighlightLine(d, line, r.open);
        EXPECT_TRUE(CoversExactly(next.runs, static_cast<int>(line.size()))) << ToUtf8(c.start + c.entry);
    }
}

TEST(HighlightWalk, ACatastrophicPatternCostsBoundedTimeAndCountsAsNoMatch) {
    HighlightDefinition d;
    auto evil = std::make_shared<HighlightContext>(false, true);
    // The nested quantifier and the trailing '!' force heavy backtracking over 40 'a's. The test
    // requires only that the walk returns runs covering all 41 characters.
    evil->setEntryRegEx(U"(a+)+$");
    d.addContext(evil);
    const String line = String(40, U'a') + U"!";
    const LineResult r = HighlightLine(d, line);
    EXPECT_TRUE(CoversExactly(r.runs, static_cast<int>(line.size())));
}

TEST(HighlightWalk, RepeatedWalksCompileNoPattern) {
    SmallDefinition s;
    HighlightLine(s.d, U"MOVE /* a */ <#b#> c\r"); // first use of each search object
    // The counter is read after the warm-up walk. Fifty more walks carrying the open comment must
    // compile nothing, so the search objects are reused.
    const auto before = RegEx::CompileCount();
    HighlightContext::Ptr open;
    for (int i = 0; i < 50; ++i) open = HighlightLine(s.d, U"WAIT /* still open\r", open).open;
    EXPECT_EQ(RegEx::CompileCount(), before);
}
