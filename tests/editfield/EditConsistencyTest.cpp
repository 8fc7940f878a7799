// EditConsistencyTest.cpp — edits whose results random testing once found wrong: undo restores
// exactly what was there, the caret line and the selection follow the text, a re-indent keeps
// every line break and is one undo step, Find answers the match's offset with folds in the way,
// copied text crosses the clipboard unchanged, and a symbol line that changes during the yield
// of its report is not read on trust.
#include "FieldFixture.h"

#include "highlight/LineHighlighter.h"
#include "platform/Clipboard.h"
#include "platform/Thread.h"

#include <QTest>

namespace {

using EditConsistency = FieldTest;

TEST_F(EditConsistency, UndoRestoresALoneEndOfTextCharacterAsItWas) {
    FieldProbe field;
    field.setText(U"a\x03");
    field.Remove(1, 1, true);
    field.Undo();
    EXPECT_EQ(field.Text(), U"a\x03");

    field.setText(U"a\x03");
    field.Replace(1, 1, U"b", 0);
    field.Undo();
    EXPECT_EQ(field.Text(), U"a\x03");
    field.Redo();
    EXPECT_EQ(field.Text(), U"ab");
}

TEST_F(EditConsistency, TheCaretLineFollowsAnEditThatLeavesTheCaretOffsetAsItWas) {
    FieldProbe field;
    field.setText(U"a\rb");
    field.setSelStart(3);
    ASSERT_EQ(field.CaretLine(), 1);
    field.Replace(0, 2, U"xyz", -1);
    EXPECT_EQ(field.Text(), U"xyzb");
    EXPECT_EQ(field.CaretPos(), 3);
    EXPECT_EQ(field.CaretLine(), 0);

    // Also with a selection that the edit leaves in place.
    field.setText(U"a\rb\rcd");
    field.setSelStart(4);
    field.setSelLength(2);
    field.Remove(0, 2, false);
    EXPECT_EQ(field.CaretLine(), 1);
}

TEST_F(EditConsistency, ARemovalThatKeepsTheCaretNeverLeavesItPastTheEnd) {
    FieldProbe field;
    field.setText(U"\r_)");
    field.setSelStart(3);
    field.Remove(2, 1, false);
    EXPECT_EQ(field.Text(), U"\r_");
    EXPECT_LE(field.SelStart() + field.SelLength(), field.TextLength());
    EXPECT_EQ(field.CaretLine(), 1);
    QTest::keyClick(&field, 'x'); // an exception here would fail the test
    EXPECT_EQ(field.Text(), U"\r_x");
}

TEST_F(EditConsistency, ReindentingKeepsEveryLineBreakAndIsOneUndoStep) {
    FieldProbe field;
    field.setText(U"a\r\t\n ,");
    field.ReindentText();
    EXPECT_EQ(field.LineCount(), 3) << "the blank line after a CR keeps its whitespace";
    EXPECT_EQ(field.Text(), U"a\r\t\n\t,");
    field.Undo();
    EXPECT_EQ(field.Text(), U"a\r\t\n ,");

    // After a typing run the re-indent is a step of its own, and the run one too.
    field.setText(U"x\r   y\r z");
    field.setSelStart(1);
    field.Type(U"ab", 77);
    field.ReindentText();
    EXPECT_EQ(field.Text(), U"xab\ry\rz");
    field.Undo();
    EXPECT_EQ(field.Text(), U"xab\r   y\r z");
    field.Undo();
    EXPECT_EQ(field.Text(), U"x\r   y\r z");
}

TEST_F(EditConsistency, FindAnswersTheMatchThatRunsIntoAFoldedBlockAndShowsIt) {
    FieldProbe field;
    field.setEnableLineFoldings(true);
    field.setText(U"BEGIN ab\rcd\rEND\rtail");
    field.HighlightAll(std::make_shared<PlaceholderSyntax>());
    field.ToggleLineFold(0);
    ASSERT_FALSE(field.lines()->getLine(1)->visible);
    EXPECT_EQ(field.Find(U"ab\rcd", false, false, false, 0), 6);
    EXPECT_EQ(field.SelStart(), 6);
    EXPECT_EQ(field.SelLength(), 5);
    EXPECT_TRUE(field.lines()->getLine(1)->visible);
}

TEST_F(EditConsistency, CopiedTextCrossesTheClipboardUnchanged) {
    FieldProbe field;
    const String text = U"\uFEFFab\U0001F600\uFEFF";
    field.setText(text);
    field.SelectAll();
    field.Copy();
    EXPECT_EQ(Clipboard().Text(), text);
    field.setSelStart(field.TextLength());
    field.Paste();
    EXPECT_EQ(field.Text(), text + text);
}

TEST_F(EditConsistency, ASymbolLineReHighlightedDuringTheYieldOfItsReportIsCheckedAgain) {
    FieldProbe field;
    field.setText(U"x\r:start\ry");
    // The field's own highlighter done first, so the only thread waiting is the one below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return field.highlighter()->State() == Thread::kStateNotRunning; }, 5000));
    field.HighlightAll(std::make_shared<PlaceholderSyntax>());
    const auto line = field.lines()->getLine(1);
    ASSERT_TRUE(line->LineSymbols);

    // The other thread re-highlights the line at the first yield and the symbols are gone.
    const int slice = Thread::SliceMicroseconds();
    Thread::setSliceMicroseconds(0);
    auto other = std::make_shared<Thread>([line] { line->LineSymbols = nullptr; });
    other->Run();
    field.LineHighlighted(1);
    Thread::setSliceMicroseconds(slice);
    EXPECT_EQ(other->State(), Thread::kStateNotRunning) << "the other thread ran at the yield";
    ASSERT_TRUE(field.CurrentDocumentSymbols);
    EXPECT_EQ(field.CurrentDocumentSymbols->Count(), 1);
}

} // namespace
