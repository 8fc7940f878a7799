// FoldingCommandsTest.cpp — the field's folding commands: nothing while folding is off, one block
// from a line or the caret (the caret leaving hidden lines), all blocks, and the enclosing block.
#include "CountingField.h"

namespace {

using FoldingCommands = FieldTest;

// Blocks at lines 0..9 and 3..5; line 10 lies outside both.
const String kBlocks = U"BEGIN\ra\rb\rBEGIN\rc\rEND\rd\re\rf\rEND\rtail";

// Counts are reset last, so the marks made while the text is set and highlighted never reach a
// test's expectations.
void Load(CountingField& field, const String& text = kBlocks) {
    field.setText(text);
    field.HighlightAll(std::make_shared<PlaceholderSyntax>());
    field.ResetCounts();
}

int CaretAtLine(CountingField& field, int line) {
    field.changeSelection(field.CharPosAtLineNum(line) + 1, 0, false);
    return field.CaretPos();
}

TEST_F(FoldingCommands, WhileFoldingIsOffTheyChangeNothingAndMarkNothing) {
    CountingField field;
    Load(field);
    ASSERT_EQ(field.lines()->toggleLineFolding(0), 0); // folded behind the field's back
    CaretAtLine(field, 10);
    // Cleared after the caret move, so only the five commands below can leave marks.
    field.ResetCounts();
    field.ToggleLineFold(0);
    field.ToggleLineFold(3);
    field.FoldAllLines();
    field.UnfoldAllLines();
    field.FoldBlockAtCaretPos();
    EXPECT_TRUE(field.lines()->getLine(0)->folded);
    EXPECT_FALSE(field.lines()->getLine(3)->folded);
    for (int line = 1; line <= 9; ++line) EXPECT_FALSE(field.Shown(line)) << line;
    EXPECT_TRUE(field.Shown(10));
    EXPECT_TRUE(field.invalidated.empty());
    EXPECT_EQ(field.allInvalidated, 0);
    EXPECT_EQ(field.redraws, 0);
}

TEST_F(FoldingCommands, FoldingTheBlockAtTheCaretHidesItsLinesAndPutsTheCaretAtItsStart) {
    struct Case {
        int caretLine;
        int foldedLine;
        std::vector<int> hidden;
    };
    const Case cases[] = {
        {4, 3, {4, 5}},                      // the inner block
        {7, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, // the outer block, from a line between the inner and its end
    };
    for (const auto& c : cases) {
        CountingField field;
        Load(field);
        field.setEnableLineFoldings(true);
        CaretAtLine(field, c.caretLine);
        field.changeSelection(field.CaretPos(), 1, false); // a selection too, which is emptied
        field.ResetCounts();

        field.FoldBlockAtCaretPos();
        EXPECT_TRUE(field.lines()->getLine(c.foldedLine)->folded) << c.caretLine;
        for (int line : c.hidden) EXPECT_FALSE(field.Shown(line)) << c.caretLine << ":" << line;
        // The caret's own line is now hidden, so it moves to the folded line's start: from 17 to
        // 10 in the first case, from 25 to 0 in the second.
        EXPECT_EQ(field.CaretPos(), field.CharPosAtLineNum(c.foldedLine)) << c.caretLine;
        EXPECT_EQ(field.SelLength(), 0);
        // The whole field is invalidated, because every row below the fold shifts up.
        EXPECT_GE(field.allInvalidated, 1);
        EXPECT_EQ(field.redraws, 0) << "marked for the next paint, not painted";
    }
}

TEST_F(FoldingCommands, FoldingABlockElsewhereLeavesTheCaret) {
    CountingField field;
    Load(field);
    field.setEnableLineFoldings(true);
    const int caret = CaretAtLine(field, 7);
    field.ToggleLineFold(3);
    EXPECT_FALSE(field.Shown(4));
    EXPECT_EQ(field.CaretPos(), caret);
}

TEST_F(FoldingCommands, TogglingTheEndLineOfAFoldedBlockUnfoldsIt) {
    CountingField field;
    Load(field);
    field.setEnableLineFoldings(true);
    field.ToggleLineFold(3);
    ASSERT_FALSE(field.Shown(5));
    field.ToggleLineFold(5); // the hidden end line, as a gutter click on its row cannot but a caller can
    EXPECT_TRUE(field.Shown(4));
    EXPECT_TRUE(field.Shown(5));
    EXPECT_FALSE(field.lines()->getLine(3)->folded);
}

TEST_F(FoldingCommands, TogglingALineOutsideEveryBlockMarksOnlyThatLine) {
    CountingField field;
    Load(field);
    field.setEnableLineFoldings(true);
    field.ResetCounts();
    field.ToggleLineFold(10);
    EXPECT_EQ(field.invalidated, std::vector<int>{10});
    EXPECT_EQ(field.allInvalidated, 0);
}

TEST_F(FoldingCommands, FoldAllFoldsNestedBlocksAndUnfoldAllShowsEveryLine) {
    CountingField field;
    Load(field);
    field.setEnableLineFoldings(true);
    const int caret = CaretAtLine(field, 10);
    field.FoldAllLines();
    EXPECT_TRUE(field.lines()->getLine(0)->folded);
    EXPECT_TRUE(field.lines()->getLine(3)->folded);
    for (int line = 1; line <= 9; ++line) EXPECT_FALSE(field.Shown(line)) << line;
    EXPECT_EQ(field.CaretPos(), caret);

    field.UnfoldAllLines();
    for (int line = 0; line < field.LineCount(); ++line) EXPECT_TRUE(field.Shown(line)) << line;
    // Unfold-all clears the inner block's flag as well, not just the outer one that hid it.
    EXPECT_FALSE(field.lines()->getLine(3)->folded);
}

TEST_F(FoldingCommands, SwitchingFoldingOffUnfoldsEverythingAndRepaints) {
    CountingField field;
    Load(field);
    field.setEnableLineFoldings(true);
    field.FoldAllLines();
    field.ResetCounts();
    // Unlike the commands, turning folding off repaints the field rather than only marking it.
    field.setEnableLineFoldings(false);
    for (int line = 0; line < field.LineCount(); ++line) EXPECT_TRUE(field.Shown(line)) << line;
    EXPECT_GE(field.redraws, 1);

    // Switching folding back on restores none of the folds that were opened.
    field.setEnableLineFoldings(true);
    for (int line = 0; line < field.LineCount(); ++line) EXPECT_TRUE(field.Shown(line)) << line;
}

TEST_F(FoldingCommands, TheOpeningLineIsThatOfTheInnermostBlockAround) {
    CountingField field;
    Load(field);
    // Pairs of line and expected opening line: a block's start line gives the start of the block
    // around it (3 gives 0) unless none encloses it (0 gives 0); END lines belong to the block
    // they close (5 gives 3); lines outside every block or outside the text give -1.
    const std::pair<int, int> cases[] = {
        {4, 3}, {6, 0}, {3, 0}, {5, 3}, {9, 0}, {10, -1}, {0, 0}, {-1, -1}, {99, -1},
    };
    for (const auto& [line, opening] : cases) EXPECT_EQ(field.OpeningBlockLineForLine(line), opening) << line;

    CountingField lone;
    Load(lone, U"a\rb\rc\rBEGIN\rd\rEND");
    EXPECT_EQ(lone.OpeningBlockLineForLine(3), 3) << "a block start no block encloses";
    EXPECT_EQ(lone.OpeningBlockLineForLine(1), -1);
}

} // namespace
