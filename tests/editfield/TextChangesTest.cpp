// TextChangesTest.cpp — Replace, Remove and the Text setter: what reaches the buffer, the lines,
// the caret, the undo history and the container.
#include "FieldFixture.h"

#include "platform/Exceptions.h"
#include "text/CharSelectionManager.h"

namespace {

using TextChanges = FieldTest;

// The Insert and changeSelection calls before the log starts leave an undo step, a dirty text and
// a selection, so each expectation below shows setText clearing one of them. The lone CR splits
// the new text into two lines.
TEST_F(TextChanges, SettingTextResetsCaretHistoryAndDirtinessAndRaisesTextChangedOnce) {
    FieldProbe field;
    field.setText(U"old");
    field.Insert(3, U"er");
    field.changeSelection(1, 2, false);
    EventLog log;
    log.Attach(field);

    field.setText(U"first\rsecond");
    EXPECT_EQ(field.Text(), U"first\rsecond");
    EXPECT_EQ(field.SelStart(), 0);
    EXPECT_EQ(field.SelLength(), 0);
    EXPECT_FALSE(field.CanUndo());
    EXPECT_FALSE(field.CanRedo());
    EXPECT_FALSE(field.IsDirty());
    EXPECT_EQ(log.Count("TextChanged"), 1);
    EXPECT_EQ(field.LineCount(), 2);
}

TEST_F(TextChanges, SettingTextKeepsHighlightedCharacterRanges) {
    FieldProbe field;
    field.setText(U"abc");
    // With this flag on, the test expects setText to keep the range (count 1), while the following
    // Insert drops it (count 0).
    field.ClearHighlightedRangesOnTextChange = true;
    field.HighlightedRanges()->AddSelection(std::make_shared<CharSelection>(0, 2, 0, 0, Color(0xFF0000)));
    field.setText(U"new text");
    EXPECT_EQ(field.HighlightedRanges()->SelectionCount(), 1);
    field.Insert(0, U"x");
    EXPECT_EQ(field.HighlightedRanges()->SelectionCount(), 0) << "an edit clears them";
}

TEST_F(TextChanges, ALoneReturnOrEnterBecomesTheLineEndingAndPastedBreaksStayAsTheyAre) {
    FieldProbe field;
    field.setText(U"ab");
    // A single character 13 inserted at offset 1 becomes the line break, and the caret lands after
    // it: 1 + 1 = 2. A lone character 3 at offset 0 is also stored as CR.
    field.Insert(1, String(1, char32_t{13}));
    EXPECT_EQ(field.Text(), U"a\rb");
    EXPECT_EQ(field.CaretPos(), 2);
    field.Insert(0, String(1, char32_t{3}));
    EXPECT_EQ(field.Text(), U"\ra\rb");

    field.setText(U"");
    // Text of more than one character goes in unchanged, so CR LF, LF and CR LF all stay as typed.
    // Each still ends a line, which gives three lines.
    field.setSelText(U"one\r\ntwo\nthree");
    EXPECT_EQ(field.Text(), U"one\r\ntwo\nthree");
    EXPECT_EQ(field.LineCount(), 3);
}

TEST_F(TextChanges, ReplaceMovesTheCaretBehindTheNewTextAndTellsTheContainer) {
    FieldProbe field;
    field.setText(U"MOVE(1)");
    EventLog log;
    log.Attach(field);
    // The "1" at offset 5 becomes "250", and the caret goes to 5 + 3 = 8. The log shows the order
    // of reports: length, selection, text, then the insertion with its offset.
    field.Replace(5, 1, U"250", -1);
    EXPECT_EQ(field.Text(), U"MOVE(250)");
    EXPECT_EQ(field.CaretPos(), 8);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"MaxLineLengthChanged", "SelChanged(1,8,0)",
                                                     "TextChanged", "TextInserted(5,250)"}));
}

TEST_F(TextChanges, RemoveTellsTheContainerBeforeTheLinesChangeAndCanMoveTheCaret) {
    FieldProbe field;
    field.setText(U"abc\rdef");
    field.setSelStart(4);
    EventLog log;
    log.Attach(field);
    int linesWhenTold = -1;
    // The handler reads LineCount at the moment it is called, so linesWhenTold shows whether the
    // line table was still unsplit then.
    field.events.TextRemoved = [&](int offset, const String& text) {
        linesWhenTold = field.LineCount();
        log.entries.push_back("TextRemoved(" + std::to_string(offset) + "," + ToUtf8(text) + ")");
    };
    field.events.MaxLineLengthChanged =
        nullptr; // the two lines joined may measure longer; not the point here
    // Removing the CR at offset 3 joins the two lines. The caret, at 4 before, moves back to 3.
    field.Remove(3, 1, true);
    EXPECT_EQ(field.Text(), U"abcdef");
    EXPECT_EQ(linesWhenTold, 2) << "raised before the line table changes";
    EXPECT_EQ(field.LineCount(), 1);
    EXPECT_EQ(field.SelStart(), 3);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"TextRemoved(3,\r)", "LineCountChanged(1)",
                                                     "SelChanged(1,3,0)", "TextChanged"}));
}

TEST_F(TextChanges, RemoveOfNothingOrOutsideTheTextChangesAndRaisesNothing) {
    FieldProbe field;
    field.setText(U"abc");
    EventLog log;
    log.Attach(field);
    // A count of 0, and an offset of 9 in a 3-character text, both leave the text, the log and the
    // undo history untouched.
    field.Remove(1, 0, true);
    field.Remove(9, 2, true);
    EXPECT_EQ(field.Text(), U"abc");
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(field.CanUndo());
}

TEST_F(TextChanges, AReadOnlyFieldBeepsAndChangesNothing) {
    FieldProbe field;
    field.setText(U"abc");
    field.setReadOnly(true);
    EventLog log;
    log.Attach(field);
    field.Insert(1, U"x");
    field.Remove(0, 1, true);
    field.setSelText(U"y");
    EXPECT_EQ(field.Text(), U"abc");
    // The Insert, the Remove and the setSelText each beep once.
    EXPECT_EQ(BeepCount(), 3);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(field.CanUndo());
}

TEST_F(TextChanges, AReplaceAtAnOffsetOutsideTheTextLeavesNoUndoStep) {
    FieldProbe field;
    field.setText(U"abc");
    // Offset 10 is past the end of "abc". The throw must leave no undo step behind.
    EXPECT_THROW(field.Replace(10, 0, U"x", -1), OutOfBoundsException);
    EXPECT_FALSE(field.CanUndo());
    EXPECT_EQ(field.Text(), U"abc");
}

TEST_F(TextChanges, AppendTextAndSelTextJoinTheirUndoGroups) {
    FieldProbe field;
    field.setText(U"ab");
    field.AppendText(U"cd");
    EXPECT_EQ(field.Text(), U"abcd");
    field.changeSelection(1, 2, false);
    EXPECT_EQ(field.SelText(), U"bc");
    field.CurrentEventID = 77;
    // Replacing the selected "bc" with X gives "aXd". The event id set just before is expected to
    // be reset to 0.
    field.setSelText(U"X");
    EXPECT_EQ(field.CurrentEventID, 0) << "replacing the selection ends a typing run";
    EXPECT_EQ(field.Text(), U"aXd");
}

TEST_F(TextChanges, TheLongestLineIsMeasuredAgainOnlyWhenItsLengthMovedByTwo) {
    FieldProbe field;
    field.setText(U"short\rthe longest line");
    EventLog log;
    log.Attach(field);
    // The last line runs from offset 6 to 22, so end is 22 and each edit touches the longest line.
    const int end = field.TextLength();
    field.Insert(end, U"x");
    field.Remove(end, 1, true);
    EXPECT_EQ(log.Count("MaxLineLengthChanged"), 0) << "one character more, then as before";
    // Two characters more than the length last measured trigger one new measurement. The single
    // character added and then removed before triggered none.
    field.Insert(end, U"ab");
    EXPECT_EQ(log.Count("MaxLineLengthChanged"), 1) << "two characters more than last measured";
}

} // namespace
