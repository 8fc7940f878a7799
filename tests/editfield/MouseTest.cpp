// MouseTest.cpp — the pointer, driven through QTest into a shown field with a stopped clock: clicks
// in the text and the gutter, Shift-clicks, a container that takes the click, double clicks by time
// and distance, drags with their dead zone and autoscroll, the wheel, moves and the contextual menu.
#include "BlockDefinition.h"
#include "CountingField.h"

#include "platform/Clock.h"
#include "platform/Keyboard.h"
#include "platform/macsys/GetDblTime.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>

#include <map>

namespace {

/// The field with the pointer's helpers and state in reach.
class MouseField : public CountingField {
public:
    using ScriptEditField::CurrentEventID;
    using ScriptEditField::FoldingOffset;
    using ScriptEditField::handleDoubleClick;
    using ScriptEditField::lastDragTicks;
    using ScriptEditField::LineNumOffset;
    using ScriptEditField::TextHeight;

    /// A point inside the character at `pos`, nearer its left edge: a click there puts the caret
    /// before it.
    [[nodiscard]] QPoint At(int pos) {
        int x = 0;
        int y = 0;
        XYAtCharPos(pos, x, y);
        return {x + 1, y - TextHeight() / 2};
    }
    /// A point in the gutter, `x` pixels from the field's left edge, on the row of line `line`.
    [[nodiscard]] QPoint Gutter(int x, int line) {
        // The y comes from the line's first character, so the point sits on that line's row
        // whatever x is.
        const QPoint text = At(CharPosAtLineNum(line));
        return {x, text.y()};
    }
};

// About 1/60 s. Sixty ticks come to 1,000,020 µs, and the 24-tick double-click interval to 400,008
// µs.
constexpr std::int64_t kTick = 16667; // microseconds; a whole tick when added to a whole tick

class Mouse : public FieldTest {
protected:
    // The Qt double-click interval is saved and pinned to 400 ms, which the field reads as 24
    // ticks. The test clock is fixed, so only AdvanceTestClock moves time.
    void SetUp() override {
        FieldTest::SetUp();
        mSavedInterval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(400); // 24 ticks
        SetTestClock(10'000'000);                                        // tick 600
        Keyboard::SetTestModifiers(std::nullopt);
    }
    // Releases the clock and restores the interval before the base teardown, so neither setting
    // leaks into the next test.
    void TearDown() override {
        ReleaseTestClock();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(mSavedInterval);
        FieldTest::TearDown();
    }

    /// Shows `field` as a window of `rows` rows with `text`, line numbers on, and focus.
    void Show(MouseField& field, const String& text, int rows = 10) {
        // The height is set to `rows` times the line height so exactly that many rows fit. Waiting
        // for exposure makes sure QTest's events reach a mapped window. Counts are reset after the
        // setup paints, so each test starts from zero.
        field.setText(text);
        field.setDisplayLineNumbers(true);
        field.show();
        field.resize(400, rows * field.TextHeight());
        field.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
        QApplication::processEvents();
        field.ResetCounts();
    }

    /// A click that follows the last one later than any double click.
    static void Click(MouseField& field, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
        // Sixty ticks is far past the 24-tick interval, so this click never pairs with the
        // previous one into a double click.
        AdvanceTestClock(60 * kTick);
        QTest::mouseClick(&field, Qt::LeftButton, modifiers, at);
    }

    int mSavedInterval = 400;
};

String Lines(int count) {
    String text;
    for (int i = 0; i < count; ++i) text += (i ? U"\rline " : U"line ") + Str(i);
    return text;
}

// ---------------------------------------------------------------------------------------------
// Clicks

TEST_F(Mouse, AClickPlacesTheCaretAndAtTheGuttersEdgeIsStillAText) {
    // Offset 6 is inside "hello world". "hello world\r" is 12 characters, so 12 is the start of
    // the second line.
    MouseField field;
    Show(field, U"hello world\rsecond line");
    ASSERT_GT(field.LineNumOffset(), 0);
    Click(field, field.At(6));
    EXPECT_EQ(field.SelStart(), 6);
    EXPECT_EQ(field.SelLength(), 0);

    int gutterClicks = 0;
    field.events.GutterClicked = [&](int, int, int) { ++gutterClicks; };
    // A click at x exactly LineNumOffset counts as text, not gutter, so no gutter event is raised.
    Click(field, QPoint(field.LineNumOffset(), field.At(12).y()));
    EXPECT_EQ(field.SelStart(), 12) << "the start of the second line";
    EXPECT_EQ(field.SelLength(), 0);
    EXPECT_EQ(gutterClicks, 0);
}

// "first\r" is 6 characters. The gutter click selects "second", 6 characters, without its
// delimiter. The container gets the line number and the click's own coordinates.
TEST_F(Mouse, AGutterClickSelectsTheLineWithoutItsEndAndTellsTheContainer) {
    MouseField field;
    Show(field, U"first\rsecond\rthird");
    std::vector<std::tuple<int, int, int>> clicks;
    field.events.GutterClicked = [&](int line, int x, int y) { clicks.emplace_back(line, x, y); };
    const QPoint at = field.Gutter(2, 1);
    Click(field, at);
    EXPECT_EQ(field.SelStart(), 6);
    EXPECT_EQ(field.SelLength(), 6);
    EXPECT_EQ(clicks, (std::vector<std::tuple<int, int, int>>{{1, at.x(), at.y()}}));
}

// Caret offset 20 lies in "after": "BEGIN\r" (6) + "inside\r" (7) + "END\r" (4) = 17, then 3 more.
// A fold-column click must toggle the fold without moving the caret or raising a gutter event.
TEST_F(Mouse, WithFoldingOnAClickInTheFoldColumnTogglesTheFoldAndNothingElse) {
    MouseField field;
    Show(field, U"BEGIN\rinside\rEND\rafter");
    field.HighlightAll(std::make_shared<PlaceholderSyntax>());
    field.setEnableLineFoldings(true);
    int gutterClicks = 0;
    field.events.GutterClicked = [&](int, int, int) { ++gutterClicks; };
    Click(field, field.At(20)); // caret in "after"
    const QPoint foldColumn = field.Gutter(field.LineNumOffset() - 2, 0);
    // Guards that the point lies in the fold column, which is the last FoldingOffset pixels of the
    // gutter.
    ASSERT_GE(foldColumn.x(), field.LineNumOffset() - field.FoldingOffset());

    Click(field, foldColumn);
    EXPECT_FALSE(field.lines()->getLine(1)->visible);
    EXPECT_TRUE(field.lines()->getLine(0)->folded);
    EXPECT_EQ(field.SelStart(), 20);
    EXPECT_EQ(field.SelLength(), 0);
    EXPECT_EQ(gutterClicks, 0);
    EXPECT_TRUE(field.MouseOverBlock) << "the block under the pointer is spotlit";

    Click(field, foldColumn);
    EXPECT_TRUE(field.lines()->getLine(1)->visible);

    // Without the fold column, the same point is a plain gutter click. It selects "BEGIN", 5
    // characters, and raises the first gutter event.
    field.setEnableLineFoldings(false); // no fold column: the same place selects the line
    Click(field, field.Gutter(field.LineNumOffset() - 2, 0));
    EXPECT_EQ(field.SelStart(), 0);
    EXPECT_EQ(field.SelLength(), 5);
    EXPECT_EQ(gutterClicks, 1);
}

TEST_F(Mouse, AClickOnTheFoldMarkerOfABlockNotYetClosedLeavesItToBeFoldedOnceClosed) {
    const auto blocks = ZutaWithBlockMarkers();
    ASSERT_TRUE(blocks);
    MouseField field;
    field.setSyntaxDefinition(blocks);
    field.setEnableLineFoldings(true);
    Show(field, U"MOVE(1)\rMOVE {\rWAIT(1)\r");
    ASSERT_TRUE(field.WaitForHighlighting());
    ASSERT_TRUE(field.lines()->getLine(1)->isBlockStart);
    const QPoint marker = field.Gutter(field.LineNumOffset() - 2, 1);

    Click(field, marker); // nothing closes the block yet: nothing folds
    EXPECT_TRUE(field.lines()->getLine(2)->visible);
    EXPECT_FALSE(field.lines()->getLine(1)->folded);
    EXPECT_TRUE(field.lines()->getLine(1)->isBlockStart) << "the line's text still opens a block";

    // The block is closed on the last line, below; the line that opens it is not touched again.
    Click(field, field.At(static_cast<int>(field.Text().size())));
    QTest::keyClicks(&field, "}");
    ASSERT_EQ(field.Text(), U"MOVE(1)\rMOVE {\rWAIT(1)\r}");
    ASSERT_TRUE(field.WaitForHighlighting());
    Click(field, marker);
    EXPECT_TRUE(field.lines()->getLine(1)->folded);
    EXPECT_FALSE(field.lines()->getLine(2)->visible);
    EXPECT_FALSE(field.lines()->getLine(3)->visible);
}

TEST_F(Mouse, AShiftClickExtendsFromTheCaretAlsoInTheGutter) {
    MouseField field;
    Show(field, U"0123456789abcdef\rnext");
    Click(field, field.At(10));
    Click(field, field.At(4), Qt::ShiftModifier);
    EXPECT_EQ(field.SelStart(), 4);
    EXPECT_EQ(field.SelLength(), 6);

    Click(field, field.At(10));
    Click(field, field.Gutter(2, 0), Qt::ShiftModifier);
    EXPECT_EQ(field.SelStart(), 0);
    EXPECT_EQ(field.SelLength(), 10);
}

// The container's MouseDown returns true, claiming the click. Caret and selection stay at 2 with
// length 3. The pending event id is still reset from 99 to 0, and the field still takes focus.
TEST_F(Mouse, AContainerThatTakesTheClickKeepsCaretAndSelection) {
    MouseField field;
    Show(field, U"some text here");
    field.changeSelection(2, 3, false);
    field.CurrentEventID = 99;
    field.events.MouseDown = [](int, int) { return true; };
    int ups = 0;
    field.events.MouseUp = [&](int, int) { ++ups; };
    field.clearFocus();
    QApplication::processEvents();

    Click(field, field.At(10));
    EXPECT_EQ(field.SelStart(), 2);
    EXPECT_EQ(field.SelLength(), 3);
    EXPECT_EQ(field.CurrentEventID, 0);
    EXPECT_TRUE(field.QWidget::hasFocus());
    EXPECT_EQ(ups, 1) << "the click was still claimed, so its mouse-up came";

    // Event_MouseDown, called with no Qt event at all, must return true and give the field focus.
    field.clearFocus(); // the field takes the focus itself, not only through Qt's click focus
    QApplication::processEvents();
    const QPoint at = field.At(4);
    EXPECT_TRUE(field.Event_MouseDown(at.x(), at.y()));
    EXPECT_TRUE(field.QWidget::hasFocus());
}

// Typing carries event id 77. The click resets the id to 0, so the next insert starts a new undo
// step and Undo removes only "c".
TEST_F(Mouse, AClickEndsTheTypingRunSoUndoTakesBackOnlyWhatFollows) {
    MouseField field;
    Show(field, U"");
    field.Type(U"ab", 77);
    Click(field, field.At(2));
    EXPECT_EQ(field.CurrentEventID, 0);
    field.Insert(field.SelStart(), U"c");
    field.Undo();
    EXPECT_EQ(field.Text(), U"ab");
}

// The provider hands out one QAction per edit name. The field's menu must use those same objects
// in order: four edit items, a separator, then Select All.
TEST_F(Mouse, ARightClickOpensTheEditItemsAndLeavesTheSelection) {
    std::map<String, std::unique_ptr<QAction>> items;
    for (const char32_t* name : {U"EditCut", U"EditCopy", U"EditPaste", U"EditClear", U"EditSelectAll"})
        items[name] = std::make_unique<QAction>(QString::fromStdU32String(name));
    // Names the map lacks get nullptr.
    EditMenuItems::setProvider([&](const String& name) -> QAction* {
        const auto it = items.find(name);
        return it == items.end() ? nullptr : it->second.get();
    });
    MouseField field;
    Show(field, U"select me please");
    field.changeSelection(7, 2, false);

    // Moves the clock well past any double-click pairing before the right click.
    AdvanceTestClock(60 * kTick);
    // Through the window, which is where Qt turns a right press into a contextual-menu request.
    QTest::mouseClick(field.windowHandle(), Qt::RightButton, {}, field.At(1));
    QApplication::processEvents();
    auto* menu = field.findChild<QMenu*>();
    ASSERT_TRUE(menu);
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions[0], items[U"EditCut"].get());
    EXPECT_EQ(actions[1], items[U"EditCopy"].get());
    EXPECT_EQ(actions[2], items[U"EditPaste"].get());
    EXPECT_EQ(actions[3], items[U"EditClear"].get());
    EXPECT_TRUE(actions[4]->isSeparator());
    EXPECT_EQ(actions[5], items[U"EditSelectAll"].get());
    EXPECT_EQ(field.SelStart(), 7);
    EXPECT_EQ(field.SelLength(), 2);
    menu->close();
    QApplication::processEvents();
    EXPECT_FALSE(field.findChild<QMenu*>()) << "a closed menu goes";
}

// No menu bar exists here, so the field adds no Edit items, only two separators after the existing
// action. A container handler that returns true builds the menu alone, leaving `taken` empty while
// the call still returns true.
TEST_F(Mouse, AMenuWithItemsGetsASeparatorFirstAndAContainerCanBuildItAlone) {
    MouseField field;
    field.setText(U"x");
    QAction own(QStringLiteral("Own"));
    QMenu base;
    base.addAction(&own);
    EXPECT_TRUE(field.Event_ConstructContextualMenu(&base, 0, 0));
    ASSERT_EQ(base.actions().size(), 3) << "no Edit items without a menu bar: own, separator, separator";
    EXPECT_TRUE(base.actions()[1]->isSeparator());

    QMenu taken;
    field.events.ConstructContextualMenu = [](QMenu*, int, int) { return true; };
    EXPECT_TRUE(field.Event_ConstructContextualMenu(&taken, 0, 0));
    EXPECT_TRUE(taken.actions().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Double clicks

TEST_F(Mouse, TwoReleasesMakeADoubleClickWithinTheIntervalAndFourPixels) {
    // A pair counts as a double click within 24 ticks and at most 4 pixels on each axis; 5 pixels
    // or 25 ticks breaks the pair. A double click selects "abcdefghijklmnop" (0 through 16), and
    // its completing release raises no MouseUp.
    ASSERT_EQ(GetDblTime(), 24);
    struct Case {
        int ticks;
        int dx;
        int dy;
        bool isDouble;
    };
    // Each case gives the tick gap, the offset in x and y, and whether the pair must count as a
    // double click.
    const Case cases[] = {
        {6, 4, 4, true},   {6, 5, 0, false}, {6, 0, 5, false},
        {6, -4, -4, true}, {24, 0, 0, true}, {25, 0, 0, false},
    };
    for (const auto& c : cases) {
        MouseField field;
        Show(field, U"abcdefghijklmnop qrst");
        int ups = 0;
        field.events.MouseUp = [&](int, int) { ++ups; };
        const QPoint first = field.At(6);
        Click(field, first);
        AdvanceTestClock(c.ticks * kTick);
        QTest::mouseClick(&field, Qt::LeftButton, {}, first + QPoint(c.dx, c.dy));
        const bool selectedWord = field.SelStart() == 0 && field.SelLength() == 16;
        EXPECT_EQ(selectedWord, c.isDouble) << c.ticks << "," << c.dx << "," << c.dy;
        EXPECT_EQ(ups, c.isDouble ? 1 : 2) << "the completing mouse-up raises no MouseUp";
    }
}

// In each case a single click places the caret at `at`, and a second click 3 ticks later selects
// the unit from `start` for `length`. For example, "x(a(b)c)y" at 1 yields "a(b)c": the inner
// brackets are counted so the outer ")" is the partner.
TEST_F(Mouse, ADoubleClickSelectsTheUnitAtTheCaret) {
    struct Case {
        String text;
        int at;
        int start;
        int length;
    };
    const Case cases[] = {
        {U"alpha bravo", 8, 6, 5}, // between two letters: the word
        {U"x(abcd)y", 1, 2, 4},    // before the opening bracket: what it encloses
        {U"x(abcd)y", 6, 2, 4},    // before the closing bracket: the same
        {U"x(a(b)c)y", 1, 2, 5},   // nesting of the same kind is counted
        {U"x(ab", 1, 1, 1},        // no partner: the bracket itself
        {U"ab)cd", 2, 2, 1},       // no partner the other way
        {U"a   b", 2, 1, 3},       // a run of whitespace
        {U"ab+-*cd", 3, 2, 3},     // the run between two words
    };
    for (const auto& c : cases) {
        MouseField field;
        Show(field, c.text);
        const QPoint at = field.At(c.at);
        Click(field, at);
        ASSERT_EQ(field.CaretPos(), c.at) << ToUtf8(c.text);
        // Three ticks is well inside the 24-tick interval.
        AdvanceTestClock(3 * kTick);
        QTest::mouseClick(&field, Qt::LeftButton, {}, at);
        EXPECT_EQ(field.SelStart(), c.start) << ToUtf8(c.text) << " at " << c.at;
        EXPECT_EQ(field.SelLength(), c.length) << ToUtf8(c.text) << " at " << c.at;
    }
}

// QTest::mouseDClick delivers Qt's double-click press, and a separate release finishes it. That
// pair must select like a second click, and only the finishing release is silent.
TEST_F(Mouse, QtsDoubleClickPressIsASecondClickAndAThirdSelectsNoMore) {
    // What a window system delivers: press, release, the double-click press, release.
    struct Case {
        int at;
        int start;
        int length;
    };
    const Case cases[] = {
        {2, 0, 4}, // inside "WAIT": the word
        {4, 5, 3}, // before "(": what the brackets enclose
    };
    for (const auto& c : cases) {
        MouseField field;
        Show(field, U"WAIT(200)\rMOVE(1)");
        int ups = 0;
        field.events.MouseUp = [&](int, int) { ++ups; };
        const QPoint at = field.At(c.at);
        Click(field, at);
        AdvanceTestClock(3 * kTick);
        QTest::mouseDClick(&field, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&field, Qt::LeftButton, {}, at);
        EXPECT_EQ(field.SelStart(), c.start) << "at " << c.at;
        EXPECT_EQ(field.SelLength(), c.length) << "at " << c.at;
        EXPECT_EQ(ups, 1) << "the second release completes the double click";

        // A third click 3 ticks later must leave the same selection rather than widening it.
        AdvanceTestClock(3 * kTick);
        QTest::mousePress(&field, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&field, Qt::LeftButton, {}, at);
        EXPECT_EQ(field.SelStart(), c.start) << "a third click is another double click at " << c.at;
        EXPECT_EQ(field.SelLength(), c.length) << "at " << c.at;
    }
}

// Offset 5 is just before "<#speed#>", which is 9 characters. The log entry names the placeholder
// and ends in true, marking it as chosen by a double click.
TEST_F(Mouse, ADoubleClickBesideAPlaceholderSelectsItAndSaysItWasADoubleClick) {
    MouseField field;
    Show(field, U"MOVE(<#speed#>)");
    field.HighlightAll(std::make_shared<PlaceholderSyntax>());
    EventLog log;
    log.Attach(field);
    field.changeSelection(5, 0, false); // just before the placeholder
    field.handleDoubleClick();
    EXPECT_EQ(field.SelStart(), 5);
    EXPECT_EQ(field.SelLength(), 9);
    EXPECT_EQ(log.Count("PlaceholderSelected(speed,0,true)"), 1);
}

// ---------------------------------------------------------------------------------------------
// Drags

TEST_F(Mouse, ADragSelectsOnlyOnceThePointerLeftTheDeadZone) {
    // A move of 3 pixels on each axis stays inside the dead zone and selects nothing. Moving to
    // offset 20 selects 2 through 20, so 18, and the release keeps it.
    MouseField field;
    Show(field, U"0123456789012345678901234567890123456789");
    const QPoint down = field.At(2);
    AdvanceTestClock(60 * kTick);
    QTest::mousePress(&field, Qt::LeftButton, {}, down);
    QTest::mouseMove(&field, down + QPoint(3, 3));
    EXPECT_EQ(field.SelLength(), 0);
    QTest::mouseMove(&field, field.At(20));
    EXPECT_EQ(field.SelStart(), 2);
    EXPECT_EQ(field.SelLength(), 18);
    QTest::mouseRelease(&field, Qt::LeftButton, {}, field.At(20));
    EXPECT_EQ(field.SelLength(), 18);
}

TEST_F(Mouse, AGutterDragSelectsWholeLinesInEitherDirection) {
    MouseField field;
    Show(field, Lines(8));
    AdvanceTestClock(60 * kTick);
    QTest::mousePress(&field, Qt::LeftButton, {}, field.Gutter(2, 5));
    QTest::mouseMove(&field, field.Gutter(3, 2));
    const int start = field.CharPosAtLineNum(2);
    const auto line5 = field.lines()->getLine(5);
    EXPECT_EQ(field.SelStart(), start);
    EXPECT_EQ(field.SelLength(), line5->offset() + line5->length() - line5->delimiterLength - start);

    // Once the drag moves into the text, the selection is measured from the caret to the pointer's
    // character.
    QTest::mouseMove(&field, field.At(field.CharPosAtLineNum(3) + 2)); // on into the text
    EXPECT_EQ(field.SelLength(), std::abs(field.CharPosAtLineNum(3) + 2 - field.CaretPos()));
    QTest::mouseRelease(&field, Qt::LeftButton, {}, field.At(field.CharPosAtLineNum(3) + 2));
}

// The pointer is two rows below the field. The first move scrolls two lines at once. Later moves
// scroll again only after at least 6 ticks. The y alternates by a pixel so each move lands
// somewhere new.
TEST_F(Mouse, BelowTheFieldADragScrollsTwoLinesAStepAtMostEverySixTicks) {
    MouseField field;
    Show(field, Lines(60));
    const int th = field.TextHeight();
    const int below = field.height() + 2 * th;
    QTest::mousePress(&field, Qt::LeftButton, {}, field.At(field.CharPosAtLineNum(3)));
    QTest::mouseMove(&field, QPoint(60, below));
    EXPECT_EQ(field.ScrollPosition(), 2);
    QTest::mouseMove(&field, QPoint(60, below + 1));
    AdvanceTestClock(5 * kTick);
    QTest::mouseMove(&field, QPoint(60, below));
    EXPECT_EQ(field.ScrollPosition(), 2) << "five ticks are not enough";
    AdvanceTestClock(kTick);
    QTest::mouseMove(&field, QPoint(60, below + 1));
    EXPECT_EQ(field.ScrollPosition(), 4);
    AdvanceTestClock(6 * kTick);
    // Above the field, the same two-line step runs the other way.
    QTest::mouseMove(&field, QPoint(60, -2 * th)); // above: back up
    EXPECT_EQ(field.ScrollPosition(), 2);
    QTest::mouseRelease(&field, Qt::LeftButton, {}, QPoint(60, -2 * th));
}

// Each move 30 pixels past the right edge scrolls by those 30 pixels, giving 30 and then 60, with
// no clock advance needed between the two.
TEST_F(Mouse, RightOfTheFieldADragScrollsByTheOverhangOnEveryStep) {
    MouseField field;
    Show(field, String(400, U'w') + U"\rshort");
    const int y = field.At(0).y();
    QTest::mousePress(&field, Qt::LeftButton, {}, field.At(3));
    QTest::mouseMove(&field, QPoint(field.width() + 30, y));
    EXPECT_EQ(field.ScrollPositionX(), 30);
    QTest::mouseMove(&field, QPoint(field.width() + 30, y + 1));
    EXPECT_EQ(field.ScrollPositionX(), 60);
    QTest::mouseRelease(&field, Qt::LeftButton, {}, QPoint(field.width() + 30, y + 1));
}

// The press at 9, the selection's end (5 + 4), falls inside the selection and keeps it whole. The
// release at 7 leaves the caret there with nothing selected and raises one MouseUp.
TEST_F(Mouse, AClickInsideTheSelectionArmsATextDragThatAReleasePutsDown) {
    MouseField field;
    Show(field, U"drag this text");
    field.changeSelection(5, 4, false);
    int ups = 0;
    field.events.MouseUp = [&](int, int) { ++ups; };
    AdvanceTestClock(60 * kTick);
    QTest::mousePress(&field, Qt::LeftButton, {}, field.At(9)); // the selection's end counts too
    EXPECT_EQ(field.SelLength(), 4);
    QTest::mouseRelease(&field, Qt::LeftButton, {}, field.At(7));
    EXPECT_EQ(field.SelStart(), 7);
    EXPECT_EQ(field.SelLength(), 0);
    EXPECT_EQ(ups, 1);
}

// The press is 3 pixels into the text, but the release lands exactly on the gutter's edge, and no
// MouseUp may follow.
TEST_F(Mouse, AMouseUpAtTheGuttersEdgeRaisesNothing) {
    MouseField field;
    Show(field, U"text");
    int ups = 0;
    field.events.MouseUp = [&](int, int) { ++ups; };
    const int y = field.At(0).y();
    AdvanceTestClock(60 * kTick);
    QTest::mousePress(&field, Qt::LeftButton, {}, QPoint(field.LineNumOffset() + 3, y));
    QTest::mouseRelease(&field, Qt::LeftButton, {}, QPoint(field.LineNumOffset(), y));
    EXPECT_EQ(ups, 0);
}

// ---------------------------------------------------------------------------------------------
// The wheel and moves

TEST_F(Mouse, TheWheelScrollsLinesVerticallyAndFivePixelsAUnitAcross) {
    // One notch is 120 units of angle delta. Positive y scrolls up by a line per notch, so 10
    // becomes 7. Horizontally a notch is 5 pixels, so two notches give 10. Two half notches
    // together make one line, 7 becomes 8.
    MouseField field;
    Show(field, String(400, U'w') + U"\r" + Lines(60));
    field.setScrollPosition(10);
    // The event carries only an angle delta, no pixel delta, and is delivered synchronously.
    auto wheel = [&](QPoint angle) {
        const QPointF at(60, 20);
        QWheelEvent event(at, field.mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&field, &event);
    };
    wheel(QPoint(0, 3 * 120)); // three notches away from the user: up
    EXPECT_EQ(field.ScrollPosition(), 7);
    wheel(QPoint(-2 * 120, 0)); // two notches right
    EXPECT_EQ(field.ScrollPositionX(), 10);
    wheel(QPoint(0, -60)); // half a notch waits for the other half
    EXPECT_EQ(field.ScrollPosition(), 7);
    wheel(QPoint(0, -60));
    EXPECT_EQ(field.ScrollPosition(), 8);
}

// Moves go through the window, so the field sees the pointer enter first. The gutter left of the
// fold column shows the arrow with no spotlit block. The fold column spotlights the block. The
// text shows the I-beam and clears the spotlight.
TEST_F(Mouse, MovesShowTheIBeamOverTheTextAndTheArrowOverTheGutter) {
    MouseField field;
    Show(field, U"BEGIN\rinside\rEND");
    field.HighlightAll(std::make_shared<PlaceholderSyntax>());
    field.setEnableLineFoldings(true);
    field.HighlightBlocksOnMouseOverGutter = true;
    std::vector<std::pair<int, int>> moves;
    field.events.MouseMove = [&](int x, int y) { moves.emplace_back(x, y); };
    // Through the window, as the pointer comes: the field hears moves once the pointer entered.

    QTest::mouseMove(field.windowHandle(), field.At(2));
    QTest::mouseMove(field.windowHandle(), field.Gutter(2, 1));
    EXPECT_EQ(field.cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(field.MouseOverBlock) << "left of the fold column";
    QTest::mouseMove(field.windowHandle(), field.Gutter(field.LineNumOffset() - 2, 1));
    EXPECT_TRUE(field.MouseOverBlock) << "the fold column spotlights the block";
    QTest::mouseMove(field.windowHandle(), field.At(3));
    EXPECT_EQ(field.cursor().shape(), Qt::IBeamCursor);
    EXPECT_FALSE(field.MouseOverBlock);
    // Each of these moves is also passed to the container's MouseMove handler.
    EXPECT_GE(moves.size(), 3u) << "moves reach the container";
}

} // namespace
