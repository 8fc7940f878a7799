// FindTest.cpp — Find selects the next literal occurrence: case rules, wrap-around with its beep,
// folded lines revealed, character offsets, and a programming error that is not taken for a miss.
#include "CountingField.h"

#include <stdexcept>

namespace {

using Find = FieldTest;

// One search: the text, the string sought, whether case is ignored, and the offset expected from a
// search starting at 0.
struct FindCase {
    String text;
    String find;
    bool ignoreCase;
    int expected; // -1: not found
};

// Matching is literal, so characters such as ".", "*", "+", "[", "\\" and "^$" match only
// themselves; "move" misses "MOVE" once case counts; offsets are in characters, so after the three
// ideographs and a space "move" is at 4; a match may cross a CR, as "e\rn" at 3. A hit selects
// exactly the sought text.
TEST_F(Find, FindsTheLiteralTextFromTheStartOffset) {
    const FindCase cases[] = {
        {U"a.b axb", U"x", true, 5},
        {U"a.b axb", U".", true, 1}, // the full stop itself, not any character
        {U"MOVE(1)", U"(1)", true, 4},
        {U"MOVE(1)", U"move", true, 0},
        {U"MOVE(1)", U"move", false, -1},
        {U"xa.*(b", U".*(", true, 2},
        {U"a+b a\\d [x] {2} ^$ |?", U"a\\d", true, 4},
        {U"a+b a\\d [x] {2} ^$ |?", U"[x]", true, 8},
        {U"a+b a\\d [x] {2} ^$ |?", U"{2} ^$ |?", true, 12},
        {U"ab+c abbc", U"b+c", false, 1},
        {U"日本語 MOVE", U"move", true, 4}, // offsets count characters
        {U"line\rnext", U"e\rn", true, 3},
    };
    for (const auto& c : cases) {
        CountingField field;
        field.setText(c.text);
        const int got = field.Find(c.find, c.ignoreCase, false, false, 0);
        EXPECT_EQ(got, c.expected) << ToUtf8(c.text) << " / " << ToUtf8(c.find);
        if (c.expected >= 0) {
            EXPECT_EQ(field.SelStart(), c.expected);
            EXPECT_EQ(field.SelLength(), static_cast<int>(c.find.size())) << ToUtf8(c.find);
        }
    }
}

// Start -1 means the end of the selection, 3 + 4 = 7, and the next "a" from there is at 9.
TEST_F(Find, ANegativeStartMeansTheEndOfTheSelection) {
    CountingField field;
    field.setText(U"abcabcabcabc");
    field.changeSelection(3, 4, false);
    EXPECT_EQ(field.Find(U"a", true, false, false, -1), 9);
}

// A miss returns -1 and never moves the selection from (1, 0). A plain miss is silent; the same
// miss with wrap (the third argument) beeps once; a start past the end and an empty search string
// return -1 with no further beep, even with wrap requested.
TEST_F(Find, AMissReturnsMinusOneAndOnlyAWrapBeeps) {
    CountingField field;
    field.setText(U"one two");
    field.changeSelection(1, 0, false);
    EXPECT_EQ(field.Find(U"three", true, false, false, 0), -1);
    EXPECT_EQ(BeepCount(), 0);
    EXPECT_EQ(field.Find(U"three", true, true, false, 0), -1);
    EXPECT_EQ(BeepCount(), 1) << "one beep for the wrap";
    EXPECT_EQ(field.Find(U"one", true, false, false, 100), -1) << "a start past the end";
    EXPECT_EQ(field.Find(U"", true, true, true, 0), -1);
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(field.SelStart(), 1);
    EXPECT_EQ(field.SelLength(), 0);
}

// The first search starts at the end of the empty selection, finds offset 4 without a beep and
// raises one SelChanged(1,4,7); the second starts at 11, finds nothing after it, wraps back to 4
// and beeps.
TEST_F(Find, WrapsAroundToTheOnlyOccurrence) {
    CountingField field;
    field.setText(U"say HOMEPOS twice? no");
    EventLog log;
    log.Attach(field);
    ASSERT_EQ(field.Find(U"homepos", true, true, true, -1), 4);
    EXPECT_EQ(BeepCount(), 0);
    EXPECT_EQ(log.entries, std::vector<std::string>{"SelChanged(1,4,7)"});

    EXPECT_EQ(field.Find(U"homepos", true, true, true, -1), 4);
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(field.SelStart(), 4);
    EXPECT_EQ(field.SelLength(), 7);
}

// A repaint is counted only when the fourth argument is true; that second search starts at the end
// of the first match, 3, so it finds the second "abc" at 4.
TEST_F(Find, RepaintsOnlyWhenAsked) {
    CountingField field;
    field.setText(U"abc abc");
    field.ResetCounts();
    field.Find(U"abc", true, false, false, 0);
    EXPECT_EQ(field.redraws, 0);
    field.Find(U"abc", true, false, true, -1);
    EXPECT_EQ(field.redraws, 1);
    EXPECT_EQ(field.SelStart(), 4);
}

TEST_F(Find, AnOccurrenceInsideAFoldedBlockIsRevealed) {
    CountingField field;
    field.setText(U"BEGIN\rBEGIN\rhidden\rEND\rEND\rtail");
    field.HighlightAll(std::make_shared<PlaceholderSyntax>());
    field.setEnableLineFoldings(true);
    field.FoldAllLines();
    ASSERT_FALSE(field.Shown(2));
    const int at = field.Find(U"hidden", true, false, false, 0);
    EXPECT_EQ(at, field.CharPosAtLineNum(2));
    EXPECT_TRUE(field.Shown(2));
    EXPECT_EQ(field.SelLength(), 6);
}

// An exception thrown by the container's SelChanged handler passes out of Find instead of turning
// into -1.
TEST_F(Find, AFaultOutsideTheSearchIsNotReportedAsNotFound) {
    CountingField field;
    field.setText(U"abc");
    field.events.SelChanged = [](int, int, int) { throw std::logic_error("container fault"); };
    EXPECT_THROW(field.Find(U"b", true, false, false, 0), std::logic_error);
}

} // namespace
