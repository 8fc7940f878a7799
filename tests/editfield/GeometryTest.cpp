// GeometryTest.cpp — points to offsets and back, the scroll positions and the attached bars, and
// scrolling a position into view, also before the first paint and in a field lower than a row.
#include "ViewFixture.h"

#include <QScrollBar>

namespace {

/// The x inside line `index` at which its character `column` begins, in field pixels.
int ColumnX(ViewProbe& field, int index, int column) {
    // Only x is used; y is filled in by the same call and dropped.
    int x = 0;
    int y = 0;
    field.XYAtCharPos(field.CharPosAtLineNum(index) + column, index, x, y);
    return x;
}

} // namespace

TEST_F(ViewTest, PointsMapToOffsetsRowByRowAndNeverIntoALineEnd) {
    ViewProbe field;
    Show(field, U"MOVE(1)\rWAIT(20)\rHOME\rJUMP(x)");
    const int TH = field.TextHeight();
    // The first text pixel: past the line-number gutter and the left margin.
    const int textX = field.LineNumOffset() + field.LeftMarginOffset();
    struct Case {
        const char* what;
        int x;
        int y;
        int offset;
    };
    const Case cases[] = {
        {"above the field: the top row", textX, -5, 0},
        {"left of the text: the line's start", 2, TH + 3, 8},
        {"past a line's end: before its line end", 390, TH + 3, 16},
        {"below the last row: the last line", textX, 50 * TH, 22},
        {"past the end of the last line", 390, 3 * TH + 2, 29},
    };
    for (const auto& c : cases) EXPECT_EQ(field.CharPosAtXY(c.x, c.y), c.offset) << c.what;
}

TEST_F(ViewTest, APointLeftOfACharactersMiddleGivesTheOffsetBeforeIt) {
    ViewProbe field;
    Show(field, U"MOVE(1)\rWAIT");
    const int y = field.TextHeight() / 2;
    const int w = static_cast<int>(field.XposForOffset(field.lines()->getLine(0), 1)); // "M"
    ASSERT_GT(w, 4);
    // With w = 9, middle is 4.5: t from 0 to 4 gives offset 0 and t from 5 to 9 gives offset 1.
    const double middle = w - w / 2.0; // one character: its width less half its own width
    const int origin = ColumnX(field, 0, 0);
    for (int t = 0; t <= w; ++t) {
        const int expected = t < middle ? 0 : 1;
        EXPECT_EQ(field.CharPosAtXY(origin + t, y), expected) << "x " << t << " of " << w;
    }
}

TEST_F(ViewTest, OffsetsMapToTheLeftEdgeAndTheBottomOfTheirRow) {
    ViewProbe field;
    Show(field, NumberedLines(50));
    field.setScrollPosition(10);
    int x = -7;
    int y = -7;
    field.XYAtCharPos(field.CharPosAtLineNum(12) + 2, x, y);
    EXPECT_EQ(y, 3 * field.TextHeight());
    EXPECT_EQ(x, ColumnX(field, 12, 0) + static_cast<int>(field.XposForOffset(
                                             field.lines()->getLine(12), field.CharPosAtLineNum(12) + 2)));
    x = -7;
    y = -7;
    field.XYAtCharPos(5, 999, x, y);
    EXPECT_EQ(x, -7) << "no line: the caller's values stay";
    EXPECT_EQ(y, -7);
}

TEST_F(ViewTest, TheVerticalBarSpansTheRowsThatDoNotFitAndPagesByAScreenLessOne) {
    ViewProbe field;
    QScrollBar horizontal(Qt::Horizontal);
    QScrollBar vertical(Qt::Vertical);
    field.SetScrollbars(&horizontal, &vertical);
    Show(field, NumberedLines(100), 400, 300);
    const int rows = field.MaxVisibleLines();
    EXPECT_EQ(rows, 300 / field.TextHeight());
    // With 300 / TextHeight rows visible (say 20 at a height of 15), the maximum is 80, where the
    // last line is on the bottom row, and a page step of 19 keeps one row from the previous
    // screen.
    EXPECT_EQ(vertical.maximum(), 100 - rows);
    EXPECT_EQ(vertical.pageStep(), rows - 1);

    // Three lines fit in the field, so the visible row count is capped at 3 and the bar has
    // nothing to scroll.
    field.setText(NumberedLines(3));
    field.CalculateMaxVerticalSB();
    EXPECT_EQ(field.MaxVisibleLines(), 3) << "at most the number of lines";
    EXPECT_EQ(vertical.maximum(), vertical.minimum()) << "everything fits: an empty range";
}

TEST_F(ViewTest, TheHorizontalBarCoversTheLongestLinePlusTheMarginAndStepsByEight) {
    ViewProbe field;
    QScrollBar horizontal(Qt::Horizontal);
    field.SetScrollbars(&horizontal, nullptr);
    Show(field, U"MOVE(1)", 400, 300);
    const int gutter = field.LineNumOffset();

    // The longest line is set to exactly the room left of the right scroll margin, so nothing
    // needs scrolling.
    field.lastLongestLinePixels = static_cast<float>(400 - gutter - field.RightScrollMargin);
    field.CalculateMaxHorizontalSB();
    EXPECT_FALSE(horizontal.isEnabled()) << "it just fits";
    EXPECT_EQ(horizontal.maximum(), 0);
    EXPECT_EQ(horizontal.pageStep(), 0);

    // One pixel more gives a range of 1, a page step of the whole field width (400) and a single
    // step of 8.
    field.lastLongestLinePixels += 1;
    field.CalculateMaxHorizontalSB();
    EXPECT_TRUE(horizontal.isEnabled());
    EXPECT_EQ(horizontal.maximum(), 1);
    EXPECT_EQ(horizontal.pageStep(), 400);
    EXPECT_EQ(horizontal.singleStep(), 8);
}

TEST_F(ViewTest, ScrollingIsLimitedToTheDocumentAndTellsTheContainer) {
    ViewProbe field;
    Show(field, NumberedLines(100), 400, 300);
    std::vector<std::string> heard;
    field.events.VerticalScrollValueChanged = [&] { heard.push_back("vertical"); };
    field.events.HorizontalScrollValueChanged = [&] { heard.push_back("horizontal"); };
    field.events.ScrollValuesChanged = [&] { heard.push_back("both"); };

    // 1000 is clamped to the last position that still fills the screen; the vertical callback
    // fires before the combined one.
    field.setScrollPosition(1000);
    EXPECT_EQ(field.ScrollPosition(), 100 - field.MaxVisibleLines());
    EXPECT_EQ(heard, (std::vector<std::string>{"vertical", "both"}));
    EXPECT_GE(paints, 1) << "without bars the field repaints by itself";

    heard.clear();
    // -40 is clamped to 0, yet both callbacks still fire.
    field.setScrollPositionX(-40);
    EXPECT_EQ(field.ScrollPositionX(), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"horizontal", "both"})) << "asked for, though nothing moved";

    field.ScrollHome();
    EXPECT_EQ(field.ScrollPosition(), 0);
    field.ScrollEnd();
    EXPECT_EQ(field.ScrollPosition(), 100 - field.MaxVisibleLines());
}

TEST_F(ViewTest, AScrollToTheCurrentValuesOnlyRestartsTheBlinker) {
    ViewProbe field;
    Show(field, NumberedLines(100));
    field.setScrollPosition(10);
    int heard = 0;
    field.events.VerticalScrollValueChanged = [&] { ++heard; };
    field.events.HorizontalScrollValueChanged = [&] { ++heard; };
    field.events.ScrollValuesChanged = [&] { ++heard; };
    Forget();
    // Scrolling to where the field already is fires no callback and paints nothing, but the caret
    // blinker is restarted in its repeating mode.
    field.changeScrollValues(field.ScrollPositionX(), field.ScrollPosition());
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(field.Blinker()->Mode(), Timer::kModeMultiple);
}

TEST_F(ViewTest, ViewToCharPosKeepsTheCaretLineAboveTheLastRowPainted) {
    ViewProbe field;
    Show(field, NumberedLines(100));
    const int rows = field.linesOnScreen;
    // linesOnScreen counts rows painted, the last of which may be cut off; line rows - 2 is fully
    // visible, so nothing scrolls.
    field.ViewToCharPos(rows - 2, field.CharPosAtLineNum(rows - 2));
    EXPECT_EQ(field.ScrollPosition(), 0) << "the line above the last painted is on screen";
    // Line rows - 1 is the last painted row, which counts as off screen, so the view scrolls down
    // one line.
    field.ViewToCharPos(rows - 1, field.CharPosAtLineNum(rows - 1));
    EXPECT_EQ(field.ScrollPosition(), 1) << "the last painted line is not";
    field.ViewToCharPos(0, 0);
    EXPECT_EQ(field.ScrollPosition(), 0);
}

TEST_F(ViewTest, ViewToCharPosPutsTheLineOnScreenBeforeTheFirstPaintAndInAFieldLowerThanARow) {
    // A field 200 pixels high, then one 5 pixels high, lower than a single row.
    for (const int height : {200, 5}) {
        ViewProbe field;
        Style(field);
        field.resize(300, height);
        field.setText(NumberedLines(200));
        field.Event_Open();
        ASSERT_EQ(field.linesOnScreen, 0) << "never painted";
        field.setSelStart(field.CharPosAtLineNum(120));
        const int top = field.ScrollPosition();
        const int fit = std::max(height / field.TextHeight(), 1);
        EXPECT_LE(top, 120) << "height " << height;
        EXPECT_GT(top + fit, 120) << "height " << height;
    }
}

TEST_F(ViewTest, TheCaretAtTheEndOfALineWiderThanItsStartPromisesIsScrolledIntoView) {
    // The scroll range of a line this long is estimated from its first few thousand characters;
    // wide characters after them make the line longer than the estimate.
    ViewProbe field;
    Show(field, String(5000, U'a') + String(3000, U'\u65E5'), 400, 300);
    field.setFocus();
    // Ctrl+Right from offset 0 moves over the whole run to the end, offset 8000.
    QTest::keyClick(&field, Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(field.SelStart(), 8000) << "the caret went to the line's end";
    int x = 0;
    int y = 0;
    field.XYAtCharPos(field.SelStart(), 0, x, y);
    EXPECT_GE(x, field.LineNumOffset()) << "the caret is right of the gutter";
    EXPECT_LT(x, field.width()) << "the caret is inside the field";
}
