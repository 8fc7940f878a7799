// RedrawTest.cpp — which lines a paint repaints and when the field paints at all: suspended
// repaints, full refreshes, the blinker's caret-line-only repaint, selections and caret moves, and
// a repaint asked for in the middle of a paint.
#include "ViewFixture.h"

#include <algorithm>

namespace {

// Builds the inclusive run of line numbers from first to last, so Range(0, 4) gives {0, 1, 2, 3,
// 4}; it is empty when last is below first.
std::vector<int> Range(int first, int last) {
    std::vector<int> lines;
    for (int i = first; i <= last; ++i) lines.push_back(i);
    return lines;
}

// Sorts the lines and drops repeats, so a check ignores paint order and lines painted twice; for
// example {5, 3, 5} becomes {3, 5}.
std::vector<int> Sorted(std::vector<int> lines) {
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

} // namespace

TEST_F(ViewTest, ARedrawWhileRepaintsAreSuspendedPaintsNothingAndTheNextOneCatchesUp) {
    ViewProbe field;
    Show(field, NumberedLines(30));
    field.setIgnoreRepaint(true);
    field.InvalidateLine(3);
    field.InvalidateLine(7);
    field.Redraw(false);
    EXPECT_EQ(paints, 0);
    EXPECT_TRUE(repainted.empty());

    field.setIgnoreRepaint(false);
    field.Redraw(false);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(repainted, (std::vector<int>{3, 7}));

    // The checks after this rely on Forget starting both the paint count and the repainted lines
    // over, since a single Redraw is then expected to give exactly one paint.
    Forget();
    field.Redraw(false);
    EXPECT_EQ(paints, 1) << "a paint with nothing invalid still shows the buffer";
    EXPECT_TRUE(repainted.empty());
}

TEST_F(ViewTest, ANegativeLineRepaintsEveryLineOnScreenOnce) {
    ViewProbe field;
    Show(field, NumberedLines(100));
    field.setScrollPosition(40);
    Forget();
    field.InvalidateLine(-5);
    field.Redraw(false);
    // Every row from the top one to the row cut by the bottom edge.
    EXPECT_EQ(repainted, Range(40, 40 + field.MaxVisibleLines()));
    EXPECT_EQ(field.linesOnScreen, field.MaxVisibleLines() + 1);

    Forget();
    field.Redraw(false);
    EXPECT_TRUE(repainted.empty()) << "the full refresh was consumed";
}

TEST_F(ViewTest, TheBlinkersRepaintHappensOnlyWhileTheCaretLineIsOnScreen) {
    ViewProbe field;
    Show(field, NumberedLines(200));
    // The count taken here sets the boundary cases below, and each round asserts it again so that
    // the caret move has not changed how many rows are walked.
    const int rows = field.linesOnScreen;
    ASSERT_GT(rows, 2);

    struct Case {
        int caretLine;
        bool paints;
    };
    const Case cases[] = {
        {20, true},             // on screen
        {20 + rows, true},      // just past the last line walked: still counted
        {20 + rows + 1, false}, // one further down
        {19, false},            // above the top row
    };
    for (const auto& c : cases) {
        // The caret is moved first and the view is then scrolled back to 20, so each case checks
        // the caret line against the same top row.
        field.setSelStart(field.CharPosAtLineNum(c.caretLine));
        field.setScrollPosition(20);
        ASSERT_EQ(field.ScrollPosition(), 20);
        ASSERT_EQ(field.linesOnScreen, rows);
        Forget();
        // Redraw(true) is the blinker's path: it paints only when the caret line is among the
        // lines the paint walks.
        field.Redraw(true);
        EXPECT_EQ(paints, c.paints ? 1 : 0) << "caret on line " << c.caretLine;
    }
}

TEST_F(ViewTest, APaintRepaintsTheLinesOfThePreviousAndTheCurrentSelection) {
    ViewProbe field;
    Show(field, NumberedLines(30));
    field.changeSelection(field.CharPosAtLineNum(3) + 2, 20, false); // lines 3 to 5
    field.Redraw(false);
    EXPECT_EQ(Sorted(repainted), (std::vector<int>{0, 3, 4, 5})) << "the selection and the old caret line";

    Forget();
    field.setSelStart(field.CharPosAtLineNum(8) + 1);
    EXPECT_EQ(Sorted(repainted), (std::vector<int>{3, 4, 5, 8}));
}

TEST_F(ViewTest, MovingTheCaretToAnotherLineRepaintsTheOldAndTheNewCaretLine) {
    // The same repaint is expected whether or not autocomplete is on.
    for (const bool completion : {false, true}) {
        ViewProbe field;
        field.EnableAutocomplete = completion;
        Show(field, NumberedLines(30));
        field.setSelStart(field.CharPosAtLineNum(2));
        Forget();
        field.setSelStart(field.CharPosAtLineNum(6) + 3);
        EXPECT_EQ(Sorted(repainted), (std::vector<int>{2, 6})) << "completion " << completion;

        // The gutter shows it: the new caret line's cell is the darker one.
        const int rowTop = 6 * field.TextHeight();
        EXPECT_EQ(PixelAt(field.BackBuffer(), 1, rowTop + 1), EditFieldGlobals::DarkerColor(kGutter, 20));
        EXPECT_EQ(PixelAt(field.BackBuffer(), 1, 2 * field.TextHeight() + 1), kGutter);
    }
}

TEST_F(ViewTest, ARepaintAskedForDuringAPaintFollowsItInsteadOfStartingInsideIt) {
    ViewProbe field;
    Show(field, NumberedLines(30));
    int depth = 0;
    int deepest = 0;
    bool asked = false;
    field.events.PaintBelowLine = [&](int line, Graphics&, int, int, int, int) {
        repainted.push_back(line);
        ++depth;
        deepest = std::max(deepest, depth);
        if (!asked) {
            asked = true;
            field.InvalidateLine(9);
            field.Redraw(false);
        }
        --depth;
    };
    field.InvalidateLine(2);
    field.Redraw(false);
    // A depth of 1 together with two paints shows that the inner Redraw was held back and then ran
    // once the outer paint had finished.
    EXPECT_EQ(deepest, 1) << "no paint ran inside another";
    EXPECT_EQ(paints, 2) << "the asked-for repaint followed";
    EXPECT_EQ(repainted, (std::vector<int>{2, 9}));
}

TEST_F(ViewTest, AHiddenFieldDoesNotPaintOnRedrawAndPaintsWholeWhenShown) {
    ViewProbe field;
    Style(field);
    field.setText(NumberedLines(5));
    field.Event_Open();
    // The field was opened but never shown, so it has no back buffer and Redraw has nothing to
    // paint into.
    Record(field);
    field.Redraw(false);
    EXPECT_EQ(paints, 0);
    EXPECT_FALSE(field.BackBuffer());

    field.resize(300, 200);
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    EXPECT_GE(paints, 1);
    // Once the field is exposed, all five lines, 0 to 4, are painted.
    EXPECT_EQ(Sorted(repainted), Range(0, 4));
}

TEST_F(ViewTest, AnAddedOrRemovedLineRepaintsFromItsLineDownAndLeavesWhatAFullRepaintShows) {
    ViewProbe field;
    Show(field, NumberedLines(10)); // rows to spare below the last line
    field.setFocus();
    // The reference image comes from invalidating every line and repainting. The incremental
    // result has to be read out before this runs, because the lambda repaints the same back
    // buffer.
    const auto fullRepaint = [&field] {
        field.InvalidateAllLines();
        field.Redraw(false);
        return field.BackBuffer()->ToQImage();
    };
    struct Step {
        Qt::Key key;
        int caretLine;
        int count;
    };
    for (const Step& step : {Step{Qt::Key_Return, 3, 11}, Step{Qt::Key_Backspace, 4, 10},
                             Step{Qt::Key_Return, 9, 11}, Step{Qt::Key_Backspace, 10, 10}}) {
        SCOPED_TRACE(step.caretLine);
        field.setSelStart(field.CharPosAtLineNum(step.caretLine) + (step.key == Qt::Key_Return ? 7 : 0));
        field.Redraw(false);
        Forget();
        QTest::keyClick(&field, step.key);
        field.Redraw(false);
        ASSERT_EQ(field.lines()->Count(), step.count);
        ASSERT_FALSE(repainted.empty());
        EXPECT_GE(*std::min_element(repainted.begin(), repainted.end()), std::min(step.caretLine, 3))
            << "the lines above the change keep their pixels";
        const QImage painted = field.BackBuffer()->ToQImage();
        EXPECT_TRUE(painted == fullRepaint()) << "a gutter number or a line left behind";
    }
}

TEST_F(ViewTest, AShortScrollPaintsOnlyTheRowsItUncoversAndShowsWhatAFullPaintShows) {
    ViewProbe field;
    Show(field, NumberedLines(100));
    // Integer division counts only the rows that fit whole, so a row cut by the bottom edge is not
    // included.
    const int wholeRows = field.height() / field.TextHeight();
    ASSERT_GT(wholeRows, 4);
    field.setScrollPosition(40);
    const auto fullPaint = [&field] {
        field.InvalidateAllLines();
        field.Redraw(false);
        return field.BackBuffer()->ToQImage();
    };
    // Down one row, down three, up two, up one: the rows the move uncovers, and at most the row
    // the bottom edge cuts besides, are painted.
    int from = 40;
    for (const int top : {41, 44, 42, 41}) {
        Forget();
        field.setScrollPosition(top);
        const std::vector<int> painted = Sorted(repainted);
        // The bound is the rows uncovered plus the one cut at the bottom; for example, moving from
        // 41 to 44 allows at most 4 painted lines.
        EXPECT_LE(static_cast<int>(painted.size()), std::abs(top - from) + 1) << "to " << top;
        for (const int row : painted) EXPECT_TRUE(row >= top && row <= top + wholeRows) << "to " << top;
        const QImage shifted = field.BackBuffer()->ToQImage();
        EXPECT_TRUE(shifted == fullPaint()) << "to " << top << ": the rows, line numbers and gutter";
        from = top;
    }

    Forget();
    // The jump moves the top to 46 + wholeRows, which is further than the field is high, so no row
    // can be reused. The whole screen is repainted in order, which is wholeRows + 1 lines.
    field.setScrollPosition(41 + wholeRows + 5); // further than the field is high
    EXPECT_EQ(repainted, Range(46 + wholeRows, 46 + 2 * wholeRows));
}

TEST_F(ViewTest, AVerticalScrollPaintsOnlyTheUncoveredRowsAndLeavesWhatAFullRepaintShows) {
    for (const bool border : {false, true}) {
        SCOPED_TRACE(border);
        ViewProbe field;
        field.setBorder(border);
        Show(field, NumberedLines(200), 400, 301); // the bottom edge cuts a row
        field.setFocus();
        field.setSelStart(field.CharPosAtLineNum(30) + 2);
        const auto fullRepaint = [&field] {
            field.InvalidateAllLines();
            field.Redraw(false);
            return field.BackBuffer()->ToQImage();
        };
        field.setScrollPosition(20);
        const int rows = field.MaxVisibleLines();
        // By a row with the keys and the wheel, by part of a page, and back over the caret line.
        for (const int to : {21, 22, 20, 25, 18, 28, 20, 34, 33}) {
            SCOPED_TRACE(to);
            // Anything left invalid is painted before the counts are cleared, so the lines counted
            // afterwards are those caused by this scroll alone.
            field.Redraw(false);
            Forget();
            const int from = field.ScrollPosition();
            field.setScrollPosition(to);
            const int moved = std::abs(to - from);
            // For example, the move from 20 to 25 may paint at most 7 distinct lines, out of the
            // rows + 1 that are on screen.
            EXPECT_LE(static_cast<int>(Sorted(repainted).size()), moved + 2) << "of " << rows + 1 << " rows";
            const QImage shifted = field.BackBuffer()->ToQImage();
            EXPECT_TRUE(shifted == fullRepaint());
        }
    }
}
