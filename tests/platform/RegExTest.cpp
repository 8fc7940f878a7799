// RegExTest.cpp — character offsets of groups, search continuation, options, limits and the cache.
#include "platform/RegEx.h"

#include <gtest/gtest.h>

namespace {
// Tests RegEx, a search object that holds a pattern, options, a target and a start position, and
// returns match objects whose offsets count characters of the String. Search(text, start) sets the
// target. Search() continues from SearchStartPosition, which after a non-empty match is the
// match's end, and empty matches step forward one character at a time. Find/FindNext walk a
// StringView in the same way, keep no target, and report groups through GroupStart/GroupEnd. Group
// and Expected describe one match and its groups, with -1 for a group that took no part.
struct Group {
    int index;
    const char32_t* text;
    std::ptrdiff_t start;
};
struct Expected {
    std::ptrdiff_t start;
    std::ptrdiff_t length;
    std::vector<Group> groups;
};
} // namespace

TEST(RegEx, ReportsEveryGroupInCharacters) {
    RegEx re;
    // Three alternatives, so each match reports groups only up to the one that matched.
    re.setSearchPattern(U"(\\p{Han}+)|(\\d+)|(\\p{L}+)");
    const String text = U"x=日本語 42 café";
    // Offsets count characters: 日本語 starts at 2, "42" at 6 and "café" at 9.
    const std::vector<Expected> expected = {
        {0, 1, {{1, U"", -1}, {2, U"", -1}, {3, U"x", 0}}},
        {2, 3, {{1, U"日本語", 2}}},
        {6, 2, {{1, U"", -1}, {2, U"42", 6}}},
        {9, 4, {{1, U"", -1}, {2, U"", -1}, {3, U"café", 9}}},
    };
    auto m = re.Search(text);
    for (const auto& e : expected) {
        ASSERT_TRUE(m) << "match at " << e.start;
        EXPECT_EQ(m->MatchStart(), e.start);
        EXPECT_EQ(m->MatchLength(), e.length);
        EXPECT_EQ(m->SubExpressionString(0), text.substr(e.start, e.length));
        // The count includes group 0 and stops at the highest group that matched: 日本語 gives 2,
        // "42" gives 3.
        EXPECT_EQ(m->SubExpressionCount(), e.groups.back().index + 1);
        for (const auto& g : e.groups) {
            EXPECT_EQ(m->SubExpressionString(g.index), g.text) << "group " << g.index << " at " << e.start;
            EXPECT_EQ(m->SubExpressionStart(g.index), g.start) << "group " << g.index << " at " << e.start;
        }
        // After a non-empty match, the next search starts where that match ended.
        EXPECT_EQ(re.SearchStartPosition(), e.start + e.length);
        m = re.Search();
    }
    EXPECT_FALSE(m);
}

TEST(RegEx, SearchesFromAGivenStartAndFromAPositionSetByTheCaller) {
    RegEx re;
    re.setSearchPattern(U"\\d+");
    // Start 3 skips "1". The next Search() then begins at the caller's position 9, inside "333",
    // and finds "33".
    const auto m = re.Search(U"a1 b22 c333", 3);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->SubExpressionString(0), U"22");
    re.setSearchStartPosition(9);
    const auto n = re.Search();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->SubExpressionString(0), U"33");
    // A start past the end (4 in a 3-character text) gives no match, while a negative start
    // throws.
    EXPECT_FALSE(re.Search(U"123", 4)); // past the end
    EXPECT_THROW((void)re.Search(U"123", -1), OutOfBoundsException);
}

TEST(RegEx, ChangingThePatternKeepsTargetAndPosition) {
    RegEx re;
    re.setSearchPattern(U"MOVE");
    ASSERT_TRUE(re.Search(U"MOVE(1) ;end"));
    // The target and position survive the pattern change, so the search resumes at 4, after MOVE,
    // and finds ";end" at 8.
    re.setSearchPattern(U";.*");
    const auto m = re.Search();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->MatchStart(), 8);
}

TEST(RegEx, NoTargetYetMeansNoMatch) {
    RegEx re;
    re.setSearchPattern(U"x*");
    // With no target set, even a pattern that can match empty finds nothing.
    EXPECT_FALSE(re.Search());
}

TEST(RegEx, EmptyMatchesAdvanceOneCharacterAtATime) {
    RegEx re;
    re.setSearchPattern(U"x*");
    std::vector<std::pair<std::ptrdiff_t, String>> seen;
    for (auto m = re.Search(U"axxb"); m; m = re.Search()) {
        seen.emplace_back(m->MatchStart(), m->SubExpressionString(0));
        ASSERT_LT(seen.size(), 10u) << "the search does not move forward";
    }
    // x* finds empty at 0, "xx" at 1, then empty at 3 (before b) and at 4 (the end); the loop
    // guard catches a search that never advances.
    const std::vector<std::pair<std::ptrdiff_t, String>> expected = {
        {0, U""}, {1, U"xx"}, {3, U""}, {4, U""}};
    EXPECT_EQ(seen, expected);
}

TEST(RegEx, EmptyMatchLeavesTheStartPositionAtTheMatchItself) {
    // The highlighter reads the start position as the end of the token it just coloured.
    RegEx re;
    re.setSearchPattern(U"()");
    const auto m = re.Search(U"ab", 1);
    ASSERT_TRUE(m);
    // After an empty match the position stays at the match itself, 1, and the next Search() moves
    // one forward to 2 instead of finding 1 again.
    EXPECT_EQ(re.SearchStartPosition(), 1);
    const auto n = re.Search();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->MatchStart(), 2);
    EXPECT_FALSE(re.Search());
}

TEST(RegEx, RunawayPatternEndsWithoutAMatch) {
    RegEx re;
    // Nested quantifiers over 10000 a's followed by a b backtrack without end; the search must
    // give up and report no match rather than hang or throw.
    re.setSearchPattern(U"(a+)+$");
    const String line = String(10'000, U'a') + U"b";
    EXPECT_FALSE(re.Search(line));
    // The object stays usable afterwards.
    re.setSearchPattern(U"b$");
    const auto m = re.Search(line);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->MatchStart(), 10'000);
}

struct OptionCase {
    const char* name;
    RegExOptions options;
    const char32_t* pattern;
    const char32_t* text;
    bool found;
};
// Defaults: case is ignored (non-ASCII letters too), dot stops at line ends, and ^ matches after
// CR or LF.
const OptionCase kOptionCases[] = {
    {"ignores case by default", {}, U"move", U"MOVE(1)", true},
    {"ignores case of non-ASCII letters", {}, U"ÉTÉ", U"été", true},
    {"respects case when asked", {.CaseSensitive = true}, U"move", U"MOVE(1)", false},
    {"dot stops at a line end", {}, U"a.b", U"a\rb", false},
    {"dot matches everything when asked", {.DotMatchAll = true}, U"a.b", U"a\rb", true},
    {"caret matches after CR", {}, U"^b", U"a\rb", true},
    {"caret matches after LF", {}, U"^b", U"a\nb", true},
    {"caret only at the start in one-line mode", {.TreatTargetAsOneLine = true}, U"^b", U"a\rb", false},
};

TEST(RegEx, OptionsChangeHowThePatternReads) {
    for (const auto& c : kOptionCases) {
        RegEx re;
        // Options() returns a reference, assigned here before the pattern is set.
        re.Options() = c.options;
        re.setSearchPattern(c.pattern);
        EXPECT_EQ(static_cast<bool>(re.Search(c.text)), c.found) << c.name;
    }
}

TEST(RegEx, GreedyAndLazyQuantifiers) {
    RegEx re;
    re.setSearchPattern(U"\\(.*\\)");
    EXPECT_EQ(re.Search(U"(a)(b)")->SubExpressionString(0), U"(a)(b)");
    // With Greedy off, .* becomes lazy and the match stops at the first ")".
    re.Options().Greedy = false;
    EXPECT_EQ(re.Search(U"(a)(b)")->SubExpressionString(0), U"(a)");
}

TEST(RegEx, CaseOptionCanChangeBetweenSearches) {
    RegEx re;
    re.setSearchPattern(U"wait");
    EXPECT_TRUE(re.Search(U"WAIT"));
    // The option is read when searching, so changing it between searches with the same pattern
    // takes effect.
    re.Options().CaseSensitive = true;
    EXPECT_FALSE(re.Search(U"WAIT"));
}

TEST(RegEx, MatchesAroundALoneSurrogate) {
    RegEx re;
    re.setSearchPattern(U"b+");
    // An unpaired surrogate does not stop the search, and offsets after it stay plain character
    // indexes.
    const String text = {U'a', static_cast<char32_t>(0xD800), U'b', U'b'};
    const auto m = re.Search(text);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->MatchStart(), 2);
    EXPECT_EQ(m->MatchLength(), 2);
}

TEST(RegEx, BadPatternRaisesWithReasonAndOffset) {
    RegEx re;
    re.setSearchPattern(U"(MOVE|WAIT");
    try {
        (void)re.Search(U"MOVE");
        FAIL() << "no exception";
    } catch (const RegExException& e) {
        EXPECT_EQ(e.Reason(), U"missing closing parenthesis");
        EXPECT_EQ(e.Offset(), 10);
        EXPECT_NE(e.Message().find(U"missing closing parenthesis"), String::npos);
        EXPECT_NE(e.Message().find(U"10"), String::npos);
    }
    String error;
    // IsValid reports through its return value and fills the optional error text, while
    // CaptureCount throws.
    EXPECT_FALSE(RegEx::IsValid(U"a[b", {}, &error));
    EXPECT_NE(error.find(U"missing terminating ]"), String::npos) << ToUtf8(error);
    EXPECT_TRUE(RegEx::IsValid(U"a[b]"));
    EXPECT_THROW((void)RegEx::CaptureCount(U"a)"), RegExException);
}

TEST(RegEx, CaptureCountIsTheEnginesOwn) {
    EXPECT_EQ(RegEx::CaptureCount(U"(\\b(MOVE|WAIT)\\b)|(;.*)|(:\\w+)"), 4);
    // A non-capturing group, a bracketed "(" and escaped parentheses are not captures, so only (b)
    // counts.
    EXPECT_EQ(RegEx::CaptureCount(U"(?:a)(b)[(]\\(c\\)"), 1);
    EXPECT_EQ(RegEx::CaptureCount(U"plain"), 0);
}

TEST(RegEx, GroupsBeyondThePatternAreOutOfBounds) {
    RegEx re;
    re.setSearchPattern(U"(a)|(b)");
    const auto m = re.Search(U"a");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->SubExpressionCount(), 2);
    // Index 2 is a pattern group that took no part, so it gives empty text and start -1; index 3
    // lies beyond the pattern and throws, as does -1.
    EXPECT_EQ(m->SubExpressionString(2), U"");
    EXPECT_EQ(m->SubExpressionStart(2), -1);
    EXPECT_THROW((void)m->SubExpressionString(3), OutOfBoundsException);
    EXPECT_THROW((void)m->SubExpressionStart(-1), OutOfBoundsException);
}

TEST(RegEx, RepeatedSearchesReuseTheCompiledPattern) {
    // A pattern no other test uses, so the first search compiles it exactly once.
    const String pattern = U"(cache-probe-\\d+)|(other)";
    // CompileCount is read through the class, so the test measures differences and relies on a
    // pattern that is its own.
    const auto before = RegEx::CompileCount();
    RegEx first;
    first.setSearchPattern(pattern);
    ASSERT_TRUE(first.Search(U"cache-probe-1"));
    EXPECT_EQ(RegEx::CompileCount(), before + 1);

    // Switching patterns back and forth, new objects with the same pattern and options, and the
    // capture count all find the compiled pattern again.
    RegEx second;
    for (int i = 0; i < 5; ++i) {
        first.setSearchPattern(U"x");
        (void)first.Search(U"x");
        first.setSearchPattern(pattern);
        (void)first.Search(U"cache-probe-2");
        second.setSearchPattern(pattern);
        (void)second.Search(U"other");
        (void)RegEx::CaptureCount(pattern);
    }
    // At most two compilations across all loops: this pattern once and "x" once, whichever object
    // or CaptureCount asks.
    EXPECT_LE(RegEx::CompileCount(), before + 2); // the pattern once, "x" at most once

    // Other options are another compiled pattern.
    const auto withCase = RegEx::CompileCount();
    // Case sensitivity is part of what identifies a compiled pattern, so the same text compiles
    // again.
    second.Options().CaseSensitive = true;
    (void)second.Search(U"other");
    EXPECT_EQ(RegEx::CompileCount(), withCase + 1);
}

TEST(RegEx, SearchInPlaceFindsWhatSearchFinds) {
    // The highlighter walks views of a line; each view is a text of its own to the pattern, so
    // `^` and `\b` see its edges, and the walk steps over empty matches as Search() does.
    const String line = U"xx MOVE(1) x日本 ;c";
    // Characters 3 to 13 of the line; a copy of the view is searched with Search() for comparison.
    const StringView view = StringView(line).substr(3, 11); // "MOVE(1) x日本"
    const String copy(view);
    for (const String& pattern :
         {String(U"(\\d+)|(\\p{Han}+)|(\\p{L}+)"), String(U"^\\w+"), String(U"x*"), String(U"\\bx")}) {
        RegEx searching;
        RegEx finding;
        searching.setSearchPattern(pattern);
        finding.setSearchPattern(pattern);
        auto m = searching.Search(copy);
        bool found = finding.Find(view);
        for (int step = 0; m || found; ++step) {
            ASSERT_LT(step, 30) << "the search does not move forward";
            // Each step compares match presence, group count, each group's start and length, and
            // the continuing position.
            ASSERT_EQ(found, m != nullptr) << ToUtf8(pattern);
            EXPECT_EQ(finding.GroupSetCount(), m->SubExpressionCount()) << ToUtf8(pattern);
            for (int g = 0; g < m->SubExpressionCount() + 1; ++g) {
                // The extra index one past the count checks that GroupStart reports -1 there.
                const std::ptrdiff_t start = g < m->SubExpressionCount() ? m->SubExpressionStart(g) : -1;
                EXPECT_EQ(finding.GroupStart(g), start) << ToUtf8(pattern) << " group " << g;
                if (start >= 0) {
                    EXPECT_EQ(finding.GroupEnd(g) - start,
                              static_cast<std::ptrdiff_t>(m->SubExpressionString(g).size()));
                }
            }
            EXPECT_EQ(finding.SearchStartPosition(), searching.SearchStartPosition());
            m = searching.Search();
            found = finding.FindNext();
        }
    }
    RegEx re;
    re.setSearchPattern(U"a");
    EXPECT_FALSE(re.FindNext()); // no target yet
    ASSERT_TRUE(re.Find(U"ba"));
    // Find does not set the kept target, so Search() with no argument still has nothing to search.
    EXPECT_FALSE(re.Search()) << "an in-place search leaves no kept target";
    EXPECT_FALSE(re.Find(U"a", 2)); // past the end
    // A failed Find leaves group 0 at -1.
    EXPECT_EQ(re.GroupStart(0), -1);
    EXPECT_THROW((void)re.Find(U"a", -1), OutOfBoundsException);
}
