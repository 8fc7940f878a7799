// SelectionTest.cpp — changeSelection's normalising rules (clamping, CR LF pairs, placeholders),
// the events it raises and the small selecting operations built on it.
#include "FieldFixture.h"

namespace {

using Selection = FieldTest;

// One request to changeSelection and the start and length expected after normalising.
struct SelectionCase {
    int start;
    int length;
    int expectedStart;
    int expectedLength;
};

TEST_F(Selection, RequestsAreNormalisedToTheText) {
    // The text has 12 characters. A request of (10, -4) becomes start 6 with length 4, and (8, 50)
    // is cut to 12 - 8 = 4.
    const SelectionCase cases[] = {
        {10, -4, 6, 4}, // a negative length selects backwards from the start
        {-5, 3, 0, 3},  // a start before the text is clamped
        {8, 50, 8, 4},  // a length past the end is cut
        {40, 0, 12, 0}, // a start past the end lands at the end
    };
    for (const auto& c : cases) {
        FieldProbe field;
        field.setText(U"0123456789ab");
        field.changeSelection(c.start, c.length, false);
        EXPECT_EQ(field.SelStart(), c.expectedStart) << c.start << "," << c.length;
        EXPECT_EQ(field.SelLength(), c.expectedLength) << c.start << "," << c.length;
    }
}

TEST_F(Selection, AnIdenticalRequestRaisesNothingButOneThatClampsToTheSameGoesThrough) {
    FieldProbe field;
    field.setText(U"abc\rdef");
    EventLog log;
    log.Attach(field);
    field.changeSelection(5, 1, false);
    // A request identical to the current selection raises no event, so only one entry is logged.
    field.changeSelection(5, 1, false);
    EXPECT_EQ(log.entries, std::vector<std::string>{"SelChanged(2,1,1)"});

    log.Clear();
    field.changeSelection(0, 0, false);
    // The check for a repeated request compares what was asked for, not the clamped result, so -1
    // is handled again even though it clamps back to 0.
    field.changeSelection(-1, 0, false); // differs before clamping
    EXPECT_EQ(log.entries, (std::vector<std::string>{"SelChanged(1,0,0)", "SelChanged(1,0,0)"}));
}

TEST_F(Selection, TheCaretStepsOverACrLfPairInTheDirectionOfTravel) {
    FieldProbe field;
    field.setText(U"ab\r\ncd");
    field.setSelStart(3); // forward from 0
    EXPECT_EQ(field.SelStart(), 4);
    EXPECT_EQ(field.CaretLine(), 1);

    field.setSelStart(5);
    field.setSelStart(3); // backward from 5
    EXPECT_EQ(field.SelStart(), 2);
    EXPECT_EQ(field.CaretLine(), 0);
}

TEST_F(Selection, SelectAllKeepsTheCaretWhereItWas) {
    FieldProbe field;
    field.setText(U"hello\rworld");
    field.setSelStart(5);
    EventLog log;
    log.Attach(field);
    field.SelectAll();
    EXPECT_EQ(field.SelStart(), 0);
    EXPECT_EQ(field.SelLength(), 11);
    EXPECT_EQ(field.CaretPos(), 5);
    EXPECT_EQ(field.CaretLine(), 0);
    EXPECT_EQ(log.entries, std::vector<std::string>{"SelChanged(1,0,11)"});
}

TEST_F(Selection, ACaretMovedIntoAPlaceholderSelectsItWhole) {
    FieldProbe field;
    // The placeholder starts at offset 5 and is 9 characters long. Offset 8 lies inside it, so the
    // selection widens to (5, 9), and PlaceholderSelected is raised after SelChanged.
    field.setText(U"MOVE(<#speed#>)");
    field.HighlightAll(std::make_shared<PlaceholderSyntax>());
    EventLog log;
    log.Attach(field);
    field.changeSelection(8, 0, false);
    EXPECT_EQ(field.SelStart(), 5);
    EXPECT_EQ(field.SelLength(), 9);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"SelChanged(1,5,9)", "PlaceholderSelected(speed,0,false)"}));
}

TEST_F(Selection, AStartJumpingOverAPlaceholderNeverLeavesANegativeLength) {
    // A short selection whose start moves forward into a long placeholder: the start jumps past
    // it, and the shortened length would be negative without the span being made whole again.
    FieldProbe field;
    // The placeholder covers offsets 2 to 14. A start moved from 4 to just past it, at 15, would
    // take 11 off a length of only 2.
    field.setText(U"ab<#longlabel#>cd");
    field.HighlightAll(std::make_shared<PlaceholderSyntax>());
    field.changeSelection(0, 0, false);
    field.changeSelection(4, 2, false);
    EXPECT_GE(field.SelLength(), 0);
    EXPECT_GE(field.SelStart(), 0);
    EXPECT_LE(field.SelStart() + field.SelLength(), field.TextLength());
}

TEST_F(Selection, SelectLineSelectsTheTextWithoutItsDelimiterAndBeepsForNoLine) {
    FieldProbe field;
    field.setText(U"one\r\ntwo\rthree");
    field.SelectLine(0, true);
    EXPECT_EQ(field.SelText(), U"one");
    field.SelectLine(2, false);
    EXPECT_EQ(field.SelText(), U"three");

    // There are three lines, so both LineCount() and -1 are out of range. Each beeps once and
    // leaves the selection on "three".
    field.SelectLine(field.LineCount(), true);
    field.SelectLine(-1, true);
    EXPECT_EQ(BeepCount(), 2);
    EXPECT_EQ(field.SelText(), U"three");
}

TEST_F(Selection, LineLookUps) {
    FieldProbe field;
    field.setText(U"one\r\ntwo\r");
    EXPECT_EQ(field.LineCount(), 3);
    EXPECT_EQ(field.CharPosAtLineNum(1), 5);
    EXPECT_EQ(field.CharPosAtLineNum(3), -1);
    EXPECT_EQ(field.GetLine(0), U"one\r\n");
    EXPECT_EQ(field.GetLine(9), U"");
    EXPECT_EQ(field.LineNumAtCharPos(6), 1);
    EXPECT_EQ(field.LineNumAtCharPos(9), 2) << "the empty last line after a final line break";
}

TEST_F(Selection, SelectNextPlaceholderGoesForwardThenWrapsToTheTop) {
    FieldProbe field;
    field.setText(U"<#a#> x\ry <#bb#>\rz");
    field.HighlightAll(std::make_shared<PlaceholderSyntax>());
    field.setSelStart(6);
    field.SelectNextPlaceholder();
    EXPECT_EQ(field.SelText(), U"<#bb#>");
    field.setSelStart(field.TextLength());
    field.SelectNextPlaceholder();
    EXPECT_EQ(field.SelText(), U"<#a#>");
}

TEST_F(Selection, SelectNextPlaceholderWithoutAnyChangesNothing) {
    FieldProbe field;
    field.setText(U"plain\rtext");
    field.HighlightAll(std::make_shared<PlaceholderSyntax>());
    field.setSelStart(2);
    EventLog log;
    log.Attach(field);
    field.SelectNextPlaceholder();
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(field.SelStart(), 2);
}

TEST_F(Selection, CaretPosSetterMovesOnlyWhenTheOffsetDiffers) {
    FieldProbe field;
    field.setText(U"abcdef");
    field.changeSelection(1, 3, false);
    EventLog log;
    log.Attach(field);
    // Setting the caret to where it already is keeps the selection of (1, 3) and raises no event,
    // while a different offset collapses the selection there.
    field.setCaretPos(field.CaretPos());
    EXPECT_TRUE(log.entries.empty());
    field.setCaretPos(5);
    EXPECT_EQ(field.SelStart(), 5);
    EXPECT_EQ(field.SelLength(), 0);
}

} // namespace
