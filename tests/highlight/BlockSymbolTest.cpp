// BlockSymbolTest.cpp — the block-start marker with its indent step, the block-end marker and the
// symbols a line defines.
#include "HighlightTestSupport.h"

#include <gtest/gtest.h>

namespace {
// This wraps the given elements in a minimal definition with an empty, case-insensitive contexts
// list, so each test differs only in its markers or symbols.
String Definition(const String& inside) {
    return U"<highlightDefinition version=\"1.2\"><name>t</name>" + inside +
           U"<contexts defaultColor=\"#0\" caseSensitive=\"no\"/></highlightDefinition>";
}

// The pattern is inserted as it stands, so characters special to XML must already be escaped, as
// the lookbehind test below does with &lt;.
String Symbol(const String& type, const String& pattern) {
    return U"<symbol type=\"" + type + U"\"><entryRegEx>" + pattern + U"</entryRegEx></symbol>";
}

// This gives name, offset and type for each symbol in the table's own order, or an empty list for
// a null table, so failed comparisons print readably.
std::vector<std::tuple<std::string, int, std::string>> Listed(const std::shared_ptr<SymbolTable>& table) {
    std::vector<std::tuple<std::string, int, std::string>> out;
    if (table)
        for (const auto& s : *table) out.emplace_back(ToUtf8(s->Name), s->Offset, ToUtf8(s->Type));
    return out;
}
} // namespace

TEST(BlockMarkers, WithoutMarkersNoLineStartsOrEndsABlock) {
    HighlightDefinition d;
    ASSERT_TRUE(d.loadFromXml(Definition(U"")));
    // isBlockStart returns the indent step, and 0 when the line is no block start.
    EXPECT_EQ(d.isBlockStart(U"{\r"), 0);
    EXPECT_FALSE(d.isBlockEnd(U"}\r"));
    EXPECT_FALSE(d.SupportsCodeBlocks());
}

TEST(BlockMarkers, StartGivesItsIndentStepAndEndIsFound) {
    struct Case {
        String indentAttribute;
        int expected;
    };
    // Without an indent attribute a matching start gives 0, the same answer as a line that does
    // not match.
    const Case cases[] = {{U" indent=\"2\"", 2}, {U" indent=\"0\"", 0}, {U" indent=\"-1\"", -1}, {U"", 0}};
    for (const Case& c : cases) {
        HighlightDefinition d;
        ASSERT_TRUE(d.loadFromXml(
            Definition(U"<blockStartMarker" + c.indentAttribute +
                       U">\\{\\s*$</blockStartMarker><blockEndMarker>^\\s*\\}</blockEndMarker>")));
        EXPECT_EQ(d.isBlockStart(U"if x {\r"), c.expected);
        EXPECT_EQ(d.isBlockStart(U"plain\r"), 0);
        EXPECT_TRUE(d.isBlockEnd(U"  }\r"));
        // The end marker is anchored at the line start, so only blanks may come before the brace.
        EXPECT_FALSE(d.isBlockEnd(U"x }\r"));
        EXPECT_TRUE(d.SupportsCodeBlocks());
    }
}

TEST(BlockMarkers, OnlyTheFirstStartMarkerCounts) {
    HighlightDefinition d;
    ASSERT_TRUE(d.loadFromXml(Definition(U"<blockStartMarker indent=\"1\">BEGIN</blockStartMarker>"
                                         U"<blockStartMarker indent=\"3\">DO</blockStartMarker>")));
    // "begin" matches BEGIN because the contexts are case-insensitive; the second marker is
    // ignored, so DO gives 0.
    EXPECT_EQ(d.isBlockStart(U"begin"), 1);
    EXPECT_EQ(d.isBlockStart(U"DO"), 0);
    EXPECT_FALSE(d.SupportsCodeBlocks()); // a start marker without an end marker
}

TEST(Symbols, NameIsTheTrimmedMatchAndOffsetItsStartInTheLine) {
    HighlightDefinition d;
    ASSERT_TRUE(d.loadFromXml(Definition(U"<symbols>" + Symbol(U"word", U" +\\w+ ") + U"</symbols>")));
    // The match "  word " begins at 3, so the offset counts the leading blanks while the name is
    // trimmed.
    EXPECT_EQ(Listed(d.ScanSymbols(U"abc  word x")),
              (std::vector<std::tuple<std::string, int, std::string>>{{"word", 3, "word"}}));
}

TEST(Symbols, NothingFoundGivesNil) {
    HighlightDefinition none;
    ASSERT_TRUE(none.loadFromXml(Definition(U"")));
    EXPECT_EQ(none.ScanSymbols(U":LABEL"), nullptr);
    HighlightDefinition blanks;
    ASSERT_TRUE(blanks.loadFromXml(Definition(U"<symbols>" + Symbol(U"b", U" +") + U"</symbols>")));
    EXPECT_EQ(blanks.ScanSymbols(U"a   b"), nullptr); // a match of white space only names nothing
    EXPECT_EQ(blanks.ScanSymbols(U"ab"), nullptr);
}

TEST(Symbols, EachMatchTakesTheTypeOfItsOwnPatternAndALaterNameReplaces) {
    HighlightDefinition d;
    ASSERT_TRUE(d.loadFromXml(Definition(U"<symbols>" + Symbol(U"first", U"(f)(o)o\\d") +
                                         Symbol(U"label", U"(?&lt;=^:)\\w+") + U"</symbols>")));
    EXPECT_EQ(Listed(d.ScanSymbols(U":LOOP")),
              (std::vector<std::tuple<std::string, int, std::string>>{{"LOOP", 1, "label"}}));
    // The matches are foo1 at 0, foo2 at 7 and foo1 at 12; the second foo1 replaces the first,
    // leaving offset 12.
    EXPECT_EQ(Listed(d.ScanSymbols(U"foo1 x foo2 foo1")),
              (std::vector<std::tuple<std::string, int, std::string>>{{"foo1", 12, "first"},
                                                                      {"foo2", 7, "first"}}));
}

TEST(Symbols, APatternThatMatchesNothingStillEndsTheScan) {
    HighlightDefinition d;
    ASSERT_TRUE(d.loadFromXml(Definition(U"<symbols>" + Symbol(U"x", U"x*") + U"</symbols>")));
    // The empty matches of x* at 0 and 1 name nothing, and the scan still reaches "xx" at 2.
    EXPECT_EQ(Listed(d.ScanSymbols(U"abxxc")),
              (std::vector<std::tuple<std::string, int, std::string>>{{"xx", 2, "x"}}));
}
