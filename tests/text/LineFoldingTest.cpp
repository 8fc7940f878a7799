// LineFoldingTest.cpp — folding and unfolding blocks (nested ones too), hidden-line counts, the
// mapping between lines and visible rows, and edits that touch folded lines.
#include "LineTableFixture.h"

namespace {

/// Marks of one line: 'S' block start, 'E' block end, 'B' both, '.' neither.
class FoldingTest : public LineTableTest {
protected:
    /// One line per mark, "line i", each ended by CR but the last.
    void Lines(const std::string& marks) {
        String text;
        for (std::size_t i = 0; i < marks.size(); ++i)
            text += U"line " + Str(static_cast<long long>(i)) + (i + 1 < marks.size() ? U"\r" : U"");
        SetText(text);
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const auto line = table->getLine(static_cast<int>(i));
            line->isBlockStart = marks[i] == 'S' || marks[i] == 'B';
            line->isBlockEnd = marks[i] == 'E' || marks[i] == 'B';
        }
    }
    /// 'v' for a shown line, 'h' for a hidden one, upper case when folded.
    [[nodiscard]] std::string States() const {
        std::string s;
        for (int i = 0; i < table->Count(); ++i) {
            const auto line = table->getLine(i);
            const char c = line->visible ? 'v' : 'h';
            s += line->folded ? static_cast<char>(c - 32) : c;
        }
        return s;
    }
    /// Every run of hidden lines sits right below a folded line.
    [[nodiscard]] bool EveryHiddenLineHasAFoldAbove() const {
        for (int i = 0; i < table->Count(); ++i) {
            const auto line = table->getLine(i);
            if (line->visible) continue;
            if (i == 0) return false;
            const auto above = table->getLine(i - 1);
            if (above->visible && !above->folded) return false;
        }
        return true;
    }
};

// Lines: 0 start, 1, 2 start, 3, 4 end, 5 end, 6.
constexpr const char* kNested = "S.S.EE.";

TEST_F(FoldingTest, FoldingABlockHidesItsLinesUpToItsEnd) {
    Lines(kNested);
    EXPECT_EQ(table->toggleLineFolding(0), 0);
    EXPECT_EQ(States(), "Vhhhhhv");
    EXPECT_EQ(table->invisibleLines(), 5);
    EXPECT_EQ(table->getNumberOfLinesNeededToView(1), 6);
    EXPECT_EQ(table->getNumberOfVisibleLinesUpToLine(3), 0);
    EXPECT_EQ(Log(), (std::vector<Got>{{kLineCountChanged, 7}}));
}

TEST_F(FoldingTest, UnfoldingTheOuterBlockKeepsTheInnerFold) {
    Lines(kNested);
    EXPECT_EQ(table->toggleLineFolding(2), 2);
    EXPECT_EQ(States(), "vvVhhvv");
    table->toggleLineFolding(0);
    EXPECT_EQ(table->toggleLineFolding(0), 0);
    EXPECT_EQ(States(), "vvVhhvv");
    EXPECT_EQ(table->invisibleLines(), 2);
}

TEST_F(FoldingTest, ToggleOnABlockEndFoldsItsBlock) {
    Lines(kNested);
    EXPECT_EQ(table->toggleLineFolding(5), 0);
    EXPECT_EQ(States(), "Vhhhhhv");
}

TEST_F(FoldingTest, ALineThatIsNoBlockMarkDoesNotFold) {
    Lines(kNested);
    EXPECT_EQ(table->toggleLineFolding(1), -1);
    EXPECT_EQ(table->toggleLineFolding(99), -1);
    EXPECT_EQ(States(), "vvvvvvv");
    EXPECT_TRUE(Log().empty());
}

TEST_F(FoldingTest, AnUnmatchedMarkFoldsNothingAndStays) {
    // The mark follows the line's text: a partner typed later makes the block foldable.
    Lines("..S..");
    EXPECT_EQ(table->toggleLineFolding(2), -1);
    EXPECT_TRUE(table->getLine(2)->isBlockStart);
    EXPECT_EQ(States(), "vvvvv");
    EXPECT_TRUE(Log().empty());
    table->getLine(4)->isBlockEnd = true;
    EXPECT_EQ(table->toggleLineFolding(2), 2);
    EXPECT_EQ(States(), "vvVhh");

    Lines("..E..");
    EXPECT_EQ(table->toggleLineFolding(2), -1);
    EXPECT_TRUE(table->getLine(2)->isBlockEnd);
    EXPECT_EQ(States(), "vvvvv");
}

TEST_F(FoldingTest, ALineThatIsBothEndsTheBlockAboveIt) {
    Lines("SB.E.");
    EXPECT_EQ(table->toggleLineFolding(0), 0);
    EXPECT_EQ(States(), "Vhvvv");
}

TEST_F(FoldingTest, BlockSearchesFindTheMatchingLine) {
    Lines(kNested);
    EXPECT_EQ(table->nextBlockEndLine(0, false), 5);
    EXPECT_EQ(table->nextBlockEndLine(2, false), 4);
    EXPECT_EQ(table->nextBlockEndLine(1, true), 5); // the end of the block around it
    EXPECT_EQ(table->nextBlockEndLine(1, false), -1);
    EXPECT_EQ(table->previousBlockStartLine(5, false), 0);
    EXPECT_EQ(table->previousBlockStartLine(4, false), 2);
    EXPECT_EQ(table->previousBlockStartLine(3, true), 2);
    EXPECT_EQ(table->previousBlockStartLine(6, true), -1);
    EXPECT_EQ(table->nextBlockEndLine(-1, true), -1);
}

TEST_F(FoldingTest, FoldAllFoldsEveryBlockAndUnfoldAllShowsEveryLine) {
    Lines(kNested);
    table->foldAll();
    EXPECT_EQ(States(), "VhHhhhv");
    EXPECT_EQ(Log().size(), 2U); // one per block folded
    receiver->log.clear();
    table->unfoldAll();
    EXPECT_EQ(States(), "vvvvvvv");
    EXPECT_EQ(Log(), (std::vector<Got>{{kLineCountChanged, 7}}));
    receiver->log.clear();
    table->unfoldAll();
    EXPECT_TRUE(Log().empty()); // nothing was hidden
    EXPECT_EQ(table->invisibleLines(), 0);
}

TEST_F(FoldingTest, LinesMapToRowsAndBack) {
    Lines("S.E.S..E..S.E");
    table->toggleLineFolding(0);
    table->toggleLineFolding(10);
    // Shown: 0, 3, 4, 5, 6, 7, 8, 9, 10.
    EXPECT_EQ(table->invisibleLines(), 4);
    const int shown[] = {0, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(table->getNumberOfLinesNeededToView(row), shown[row]) << row;
        EXPECT_EQ(table->getNumberOfVisibleLinesUpToLine(shown[row]), row) << row;
    }
    EXPECT_EQ(table->getNumberOfVisibleLinesUpToLine(2), 0); // hidden: the row of its fold
    EXPECT_EQ(table->getNumberOfVisibleLinesUpToLine(12), 8);
    EXPECT_EQ(table->getNumberOfLinesNeededToView(40), 12); // past the end: the last line
    EXPECT_EQ(table->getNumberOfLinesNeededToView(-3), 0);
    EXPECT_EQ(table->nextVisibleLine(1), 3);
    EXPECT_EQ(table->previousVisibleLine(2), 0);
    EXPECT_EQ(table->nextVisibleLine(12), 10); // nothing shown below: the nearest above
    EXPECT_EQ(table->previousVisibleLine(-1), -1);
}

TEST_F(FoldingTest, WithNothingHiddenRowsAreLineIndices) {
    Lines(kNested);
    EXPECT_EQ(table->getNumberOfLinesNeededToView(4), 4);
    EXPECT_EQ(table->getNumberOfVisibleLinesUpToLine(4), 4);
    EXPECT_EQ(table->nextVisibleLine(3), 3);
    EXPECT_EQ(table->previousVisibleLine(3), 3);
}

TEST_F(FoldingTest, RevealingALineInNestedFoldsUnfoldsBoth) {
    Lines("S.S.E.S.EE.");
    table->toggleLineFolding(6);
    table->toggleLineFolding(2);
    table->toggleLineFolding(0);
    ASSERT_EQ(States(), "VhHhhhHhhhv");
    table->revealLine(3);
    EXPECT_TRUE(table->getLine(3)->visible);
    EXPECT_FALSE(table->getLine(0)->folded);
    EXPECT_FALSE(table->getLine(2)->folded);
    EXPECT_TRUE(table->getLine(6)->folded); // the outer fold's other nested fold stays
    EXPECT_EQ(States(), "vvvvvvVhhvv");
    table->revealLine(-1); // does nothing
}

TEST_F(FoldingTest, RowAnswersFollowLinesAddedAboveHiddenOnes) {
    Lines("..S.E..");
    table->toggleLineFolding(2);
    EXPECT_EQ(table->getNumberOfLinesNeededToView(3), 5);
    EXPECT_EQ(table->getNumberOfVisibleLinesUpToLine(5), 3);
    Edit(table->getLine(0)->offset() + 1, 0, U"\r"); // a new line above the fold
    EXPECT_EQ(table->getNumberOfLinesNeededToView(3), 3);
    EXPECT_EQ(table->getNumberOfLinesNeededToView(4), 6);
    EXPECT_EQ(table->getNumberOfVisibleLinesUpToLine(6), 4);
    Edit(0, table->getLine(1)->offset(), U""); // and gone again
    EXPECT_EQ(table->getNumberOfLinesNeededToView(3), 5);
    EXPECT_EQ(table->invisibleLines(), 2);
}

TEST_F(FoldingTest, ReturnAtTheEndOfAFoldedLineUnfoldsItsBlockFirst) {
    Lines("S..E.");
    table->toggleLineFolding(0);
    const auto line0 = table->getLine(0);
    Edit(line0->EndOffset() - 1, 0, U"x"); // a letter leaves the fold
    EXPECT_TRUE(table->getLine(0)->folded);
    EXPECT_EQ(table->invisibleLines(), 3);
    Edit(line0->offset(), 1, U"word"); // and so does a word put over its text
    EXPECT_EQ(table->getLine(0).get(), line0.get());
    EXPECT_TRUE(line0->folded);
    EXPECT_EQ(table->invisibleLines(), 3);
    receiver->log.clear();
    Edit(line0->EndOffset() - 1, 0, U"\r");
    EXPECT_EQ(States(), "vvvvvv");
    EXPECT_EQ(table->invisibleLines(), 0);
    EXPECT_EQ(Log().front(), (Got{kLineCountChanged, 5})); // the unfold, before the split
    EXPECT_EQ(Log().back(), (Got{kLineCountChanged, 6}));
}

TEST_F(FoldingTest, EditsThatRemakeOrRemoveAFoldedLineLeaveNoOrphanHiddenLines) {
    struct Case {
        const char* what;
        std::function<void()> edit;
    };
    const auto lineStart = [this](int i) { return table->getLine(i)->offset(); };
    const Case cases[] = {
        {"Return in the middle of a folded line", [&] { Edit(lineStart(1) + 2, 0, U"\r"); }},
        {"the folded line's text replaced by two lines", [&] { Edit(lineStart(1), 4, U"MO\rVE"); }},
        {"the line break above a folded line deleted", [&] { Edit(lineStart(1) - 1, 1, U""); }},
        {"a removal that takes in the folded line",
         [&] { Edit(lineStart(0) + 2, lineStart(1) + 1 - 2, U""); }},
    };
    for (const auto& c : cases) {
        Lines(".S..E.");
        table->toggleLineFolding(1);
        ASSERT_EQ(table->invisibleLines(), 3);
        c.edit();
        EXPECT_TRUE(EveryHiddenLineHasAFoldAbove()) << c.what << ": " << States();
        EXPECT_EQ(table->invisibleLines(), 0) << c.what;
        EXPECT_EQ(ShapeOf(*table), FreshShape(Text())) << c.what;
    }
}

TEST_F(FoldingTest, AFoldWhoseEndWentShowsItsLinesAndKeepsItsMark) {
    Lines(".S.S.E.E.");
    table->toggleLineFolding(3);
    table->toggleLineFolding(1);
    ASSERT_EQ(States(), "vVhHhhhhv");
    // The outer block's end is gone (as a new highlight would find it).
    table->getLine(7)->isBlockEnd = false;
    receiver->log.clear();
    EXPECT_EQ(table->toggleLineFolding(1), -1);
    EXPECT_TRUE(table->getLine(1)->isBlockStart);
    EXPECT_EQ(States(), "vvvVhhvvv"); // the nested fold keeps its own lines hidden
    EXPECT_TRUE(EveryHiddenLineHasAFoldAbove());
    EXPECT_EQ(table->invisibleLines(), 2);
    EXPECT_EQ(Log(), (std::vector<Got>{{kLineCountChanged, 9}}));
}

TEST_F(FoldingTest, AFoldedLineThatLostBothMarksStillGivesItsLinesBack) {
    Lines(".S..E.");
    table->toggleLineFolding(1);
    table->getLine(1)->isBlockStart = false;
    table->getLine(4)->isBlockEnd = false;
    table->revealLine(3);
    EXPECT_EQ(States(), "vvvvvv");
    EXPECT_EQ(table->invisibleLines(), 0);
}

TEST_F(FoldingTest, AFoldWhoseEndMovedUpGivesBackEveryLineItHidWhenItGoes) {
    // Lines 1..4 are hidden by the fold; then the end mark moves up to line 2 while folded.
    Lines("S...E.");
    table->toggleLineFolding(0);
    ASSERT_EQ(States(), "Vhhhhv");
    table->getLine(4)->isBlockEnd = false;
    table->getLine(2)->isBlockEnd = true;

    // Removing the folded line (its text and line break) gives back all four lines.
    Edit(0, table->getLine(1)->offset(), U"");
    EXPECT_EQ(States(), "vvvvv");
    EXPECT_TRUE(EveryHiddenLineHasAFoldAbove());

    // So does unfolding it, in a second table state.
    Lines("S...E.");
    table->toggleLineFolding(0);
    table->getLine(4)->isBlockEnd = false;
    table->getLine(2)->isBlockEnd = true;
    table->toggleLineFolding(0);
    EXPECT_EQ(States(), "vvvvvv");
}

TEST_F(FoldingTest, LinesMadeByAnEditInsideAFoldedBlockStayHiddenInIt) {
    Lines("S...E.");
    table->toggleLineFolding(0);
    ASSERT_EQ(States(), "Vhhhhv");
    // A line break typed into hidden line 2 makes two lines of it; a merge of lines 1 and 2 one.
    const int inside = table->getLine(2)->offset() + 2;
    Edit(inside, 0, U"\r");
    EXPECT_EQ(States(), "Vhhhhhv");
    EXPECT_TRUE(EveryHiddenLineHasAFoldAbove());
    Edit(table->getLine(2)->offset() - 1, 3, U"");
    EXPECT_EQ(States(), "Vhhhhv");
    EXPECT_TRUE(EveryHiddenLineHasAFoldAbove());
    EXPECT_EQ(table->invisibleLines(), 4);
}

} // namespace
