// FieldLifecycleTest.cpp — the field's small properties, opening, focus, closing and destruction:
// what the container sees and what the message registry holds.
#include "FieldFixture.h"

#include "platform/QtColor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

namespace {

using Lifecycle = FieldTest;

// 0 and -3 are raised to 1, while 1 and 8 pass through; the line table reports the same width as
// the field.
TEST_F(Lifecycle, TabWidthBelowOneIsStoredAsOneAndReachesTheLineTable) {
    struct Case {
        int given;
        int expected;
    };
    for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{1, 1}, Case{8, 8}}) {
        FieldProbe field;
        field.setTabWidth(c.given);
        EXPECT_EQ(field.TabWidth(), c.expected) << c.given;
        EXPECT_EQ(field.lines()->TabWidth(), c.expected) << c.given;
    }
}

// The font is filled in at show time: an unset font becomes "SmallSystem", a set one is kept.
TEST_F(Lifecycle, OpeningGivesAnEmptyFontTheSystemFontAndKeepsAChosenOne) {
    FieldProbe plain;
    plain.show();
    EXPECT_EQ(plain.TextFont(), U"SmallSystem");

    FieldProbe chosen;
    chosen.setTextFont(U"Monaco");
    chosen.show();
    EXPECT_EQ(chosen.TextFont(), U"Monaco");
}

// The Open handler is replaced after Attach so it can record the event and check that drops are
// still off while it runs; the field then takes focus, tabs and drops and resumes repaints, and a
// second show does not raise Open again.
TEST_F(Lifecycle, OpeningRaisesOpenFirstAndMakesTheFieldFocusableAndADropTarget) {
    FieldProbe field;
    EventLog log;
    log.Attach(field);
    field.events.Open = [&] {
        log.entries.push_back("Open");
        EXPECT_FALSE(field.acceptDrops()); // the container binds its scroll bars before the rest
    };
    field.show();
    ASSERT_EQ(log.Count("Open"), 1);
    EXPECT_EQ(field.focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(field.AcceptFocus());
    EXPECT_TRUE(field.AcceptTabs());
    EXPECT_TRUE(field.acceptDrops());
    EXPECT_FALSE(field.IgnoreRepaint());
    field.hide();
    field.show();
    EXPECT_EQ(log.Count("Open"), 1) << "opened once";
}

// For each setting a real window holds the field and a line edit below it; the window must be
// exposed and active before the focus check means anything. With tabs accepted, Tab types "\t" and
// focus stays; otherwise nothing is typed and focus moves to the line edit.
TEST_F(Lifecycle, TabIsTypedIntoAFieldThatAcceptsTabsAndMovesTheFocusOnOtherwise) {
    for (const bool acceptTabs : {true, false}) {
        SCOPED_TRACE(acceptTabs);
        QWidget window;
        auto* field = new FieldProbe();
        field->setParent(&window);
        auto* next = new QLineEdit(&window);
        next->move(0, 200);
        window.resize(300, 240);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        field->setAcceptTabs(acceptTabs);
        window.activateWindow();
        field->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), field);
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(field->Text(), acceptTabs ? U"\t" : U"");
        EXPECT_EQ(QApplication::focusWidget(), acceptTabs ? static_cast<QWidget*>(field) : next);
    }
}

// A selection colour left at its default is replaced at show time by the palette's Highlight
// colour; an explicitly set red is kept.
TEST_F(Lifecycle, ABlackSelectionColourBecomesTheSystemHighlightColourAtOpening) {
    FieldProbe black;
    black.show();
    EXPECT_EQ(black.TextSelectionColor(), FromQColor(QApplication::palette().color(QPalette::Highlight)));

    FieldProbe red;
    red.setTextSelectionColor(Color(0xFF0000));
    red.show();
    EXPECT_EQ(red.TextSelectionColor(), Color(0xFF0000));
}

TEST_F(Lifecycle, ANewFieldSuspendsRepaintsUntilItOpens) {
    FieldProbe field;
    EXPECT_TRUE(field.IgnoreRepaint());
}

// Stats is the buffer's own report followed by one line of timings, selection and caret, all zero
// on a fresh field.
TEST_F(Lifecycle, StatsOfAFreshFieldGiveTheBufferThenZeroes) {
    FieldProbe field;
    const String buffer = field.TextStorage()->Stats();
    EXPECT_EQ(field.Stats(), buffer +
                                 U"\nLast keydown (ms): 0, last redraw (ms): 0 Sel start: 0, Sel length: 0, "
                                 U"CaretPos:0");
}

// processEvents delivers the focus events before each check. Only closing the named field clears
// it; closing another field or moving focus to the window leaves the last focused field named.
TEST_F(Lifecycle, CurrentFocusedFieldFollowsFocusAndForgetsAClosedField) {
    QWidget window;
    auto* first = new FieldProbe();
    auto* second = new FieldProbe();
    first->setParent(&window);
    second->setParent(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    first->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ScriptEditField::CurrentFocusedField(), first);
    second->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ScriptEditField::CurrentFocusedField(), second);

    first->Event_Close(); // not the focused one: nothing changes
    EXPECT_EQ(ScriptEditField::CurrentFocusedField(), second);

    window.setFocus(); // losing the focus keeps the field named
    QApplication::processEvents();
    EXPECT_EQ(ScriptEditField::CurrentFocusedField(), second);

    second->Event_Close();
    EXPECT_EQ(ScriptEditField::CurrentFocusedField(), nullptr);
}

// Destruction alone, without Event_Close, clears the name.
TEST_F(Lifecycle, ADestroyedFocusedFieldIsNotNamedAnyMore) {
    auto field = std::make_unique<FieldProbe>();
    field->Event_GotFocus();
    EXPECT_EQ(ScriptEditField::CurrentFocusedField(), field.get());
    field.reset();
    EXPECT_EQ(ScriptEditField::CurrentFocusedField(), nullptr);
}

// Focus turns the blinker on repeating; losing it sets CurrentEventID to 0, so the next typing
// starts a new undo group, and turns the blinker off.
TEST_F(Lifecycle, LosingTheFocusEndsTheTypingRunAndStopsTheBlinker) {
    FieldProbe field;
    field.setText(U"x");
    field.Event_GotFocus();
    EXPECT_EQ(field.Blinker()->Mode(), Timer::kModeMultiple);
    field.CurrentEventID = 42;
    field.Event_LostFocus();
    EXPECT_EQ(field.CurrentEventID, 0);
    EXPECT_EQ(field.Blinker()->Mode(), Timer::kModeOff);
}

// With a selection there is no caret to blink, so gaining focus leaves the blinker off.
TEST_F(Lifecycle, GainingTheFocusWithASelectionLeavesTheBlinkerStopped) {
    FieldProbe field;
    field.setText(U"abc");
    field.SelectAll();
    field.Event_GotFocus();
    EXPECT_EQ(field.Blinker()->Mode(), Timer::kModeOff);
}

// Read-only turns the blinker off, and a later caret move does not turn it on again.
TEST_F(Lifecycle, ReadOnlyStopsTheBlinkingCaretAndKeepsItStopped) {
    FieldProbe field;
    field.setText(U"abc");
    field.Event_GotFocus();
    ASSERT_EQ(field.Blinker()->Mode(), Timer::kModeMultiple);
    field.setReadOnly(true);
    EXPECT_EQ(field.Blinker()->Mode(), Timer::kModeOff);
    field.setSelStart(1);
    EXPECT_EQ(field.Blinker()->Mode(), Timer::kModeOff);
}

// Parts are made lazily: before lines() nothing is registered and no blinker exists; the first
// call makes the table and the blinker, later calls return the same table, and the table holds
// exactly one registration. The undo manager and modified-line ranges are likewise made once.
TEST_F(Lifecycle, PartsAreMadeOnFirstUseAndTheLineTableRegistersTheField) {
    FieldProbe field;
    EXPECT_EQ(MessageCenter::TypeCount(), 0) << "nothing made yet";
    EXPECT_EQ(field.Blinker(), nullptr);
    const auto table = field.lines();
    EXPECT_NE(field.Blinker(), nullptr) << "the blinker comes with the buffer";
    EXPECT_EQ(field.lines(), table) << "made once";
    EXPECT_EQ(MessageCenter::ReceiverCount(table), 1);
    EXPECT_EQ(field.UndoMgr(), field.UndoMgr());
    EXPECT_EQ(field.modifiedLines(), field.modifiedLines());
}

// When Close is raised the field is already out of the registry and the blinker is gone;
// afterwards lines() builds a new table, while the text survives.
TEST_F(Lifecycle, CloseLeavesTheRegistryDropsItsPartsAndRaisesCloseLast) {
    FieldProbe field;
    EventLog log;
    log.Attach(field);
    field.setText(U"a\rb");
    const auto table = field.lines();
    field.events.Close = [&] {
        // By the time the container hears of it, the field is out of the registry.
        EXPECT_EQ(MessageCenter::ReceiverCount(table), 0);
        EXPECT_EQ(field.Blinker(), nullptr);
        log.entries.push_back("Close");
    };
    field.Event_Close();
    EXPECT_EQ(log.Count("Close"), 1);
    EXPECT_NE(field.lines(), table) << "a later use makes a new line table";
    EXPECT_EQ(field.Text(), U"a\rb") << "the text stays with the field";
}

// Closing the parent window delivers exactly one Close to the child field.
TEST_F(Lifecycle, ClosingTheWindowClosesTheField) {
    QWidget window;
    auto* field = new FieldProbe();
    field->setParent(&window);
    EventLog log;
    log.Attach(*field);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.close();
    EXPECT_EQ(log.Count("Close"), 1);
}

// The field dies at the end of the inner scope while shared pointers keep its table and buffer
// alive; after that, edits to both must not reach the destroyed field, and reaching SUCCEED means
// nothing crashed.
TEST_F(Lifecycle, ADestroyedFieldIsNeverCalledByItsLineTable) {
    std::shared_ptr<LineManager> table;
    std::shared_ptr<GapBuffer> buffer;
    {
        FieldProbe field;
        field.setText(U"one\rtwo");
        table = field.lines();
        buffer = field.TextStorage();
    }
    EXPECT_EQ(MessageCenter::ReceiverCount(table), 0);
    // The table outlives the field here; its messages reach nobody.
    buffer->replace(0, 0, U"x");
    table->replace(0, 0, U"x");
    SUCCEED();
}

} // namespace

namespace {

TEST_F(Lifecycle, ALoadThatFailsLeavesAnEmptyFieldThatTakesKeysAndPaints) {
    FieldProbe field;
    field.show();
    field.setText(U"old text\rsecond line");
    EXPECT_THROW(field.LoadText([](GapBuffer& buffer) {
        buffer.setText(U"half of a docu");
        throw std::bad_alloc();
    }),
                 std::bad_alloc);
    EXPECT_EQ(field.Text(), U"");
    EXPECT_EQ(field.lines()->Count(), 1);
    EXPECT_FALSE(field.IgnoreRepaint());
    field.setFocus();
    QTest::keyClicks(&field, "ab");
    EXPECT_EQ(field.Text(), U"ab");
    EXPECT_EQ(field.lines()->getLine(0)->length(), 2);
}

} // namespace
