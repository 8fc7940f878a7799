// ClockTest.cpp — ticks and microseconds under a test clock, the beep counter and the modifier keys.
#include "platform/Clock.h"
#include "platform/Beep.h"
#include "platform/Keyboard.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

struct TickCase {
    std::int64_t microseconds;
    std::int64_t ticks;
};
const TickCase kTickCases[] = {
    {0, 0},
    {16666, 0}, // just short of one sixtieth
    {16667, 1},
    {1000000, 60},
    {3000000, 180}, // the undo grouping's three seconds
    {86400000000, 5184000},
};

TEST(Clock, TicksAreSixtiethsOfTheTestClock) {
    for (const auto& c : kTickCases) {
        SetTestClock(c.microseconds);
        EXPECT_EQ(Microseconds(), c.microseconds);
        EXPECT_EQ(Ticks(), c.ticks) << c.microseconds;
    }
    ReleaseTestClock();
}

TEST(Clock, AStoppedClockMovesOnlyWhenAdvanced) {
    SetTestClock(1000000);
    EXPECT_EQ(Ticks(), 60);
    EXPECT_EQ(Ticks(), 60);
    AdvanceTestClock(500000);
    EXPECT_EQ(Microseconds(), 1500000);
    EXPECT_EQ(Ticks(), 90);
    ReleaseTestClock();
}

TEST(Clock, TheRealClockCountsUpFromTheStart) {
    ReleaseTestClock();
    const auto first = Microseconds();
    EXPECT_GE(first, 0);
    QTest::qWait(20);
    EXPECT_GT(Microseconds(), first);
    // The running clock moves between two readings, across a tick's boundary now and then: the
    // ticks read are those of a moment between the microseconds read before and after them.
    const auto before = Microseconds();
    const auto ticks = Ticks();
    const auto after = Microseconds();
    EXPECT_GE(ticks, before * 60 / 1000000);
    EXPECT_LE(ticks, after * 60 / 1000000);
    AdvanceTestClock(1000000); // stops the clock where it stands, then moves it on
    const auto stopped = Microseconds();
    EXPECT_GE(stopped, first + 1000000);
    QTest::qWait(5);
    EXPECT_EQ(Microseconds(), stopped);
    ReleaseTestClock();
}

TEST(Beep, CountsEveryBeep) {
    ResetBeepCount();
    Beep();
    Beep();
    EXPECT_EQ(BeepCount(), 2);
    ResetBeepCount();
    EXPECT_EQ(BeepCount(), 0);
}

struct ModifierCase {
    Qt::KeyboardModifiers modifiers;
    bool shift, option, command, control;
};
const ModifierCase kModifierCases[] = {
    {Qt::NoModifier, false, false, false, false},
    {Qt::ShiftModifier, true, false, false, false},
    {Qt::AltModifier, false, true, false, false},
    {Qt::ControlModifier, false, false, true, false}, // Command is Ctrl
    {Qt::MetaModifier, false, false, false, true},    // Control is Meta
    {Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, true, true, true, false},
};

TEST(Keyboard, MapsMacKeysToPcModifiers) {
    for (const auto& c : kModifierCases) {
        Keyboard::SetTestModifiers(c.modifiers);
        EXPECT_EQ(Keyboard::ShiftKey(), c.shift);
        EXPECT_EQ(Keyboard::OptionKey(), c.option);
        EXPECT_EQ(Keyboard::OSKey(), c.command);
        EXPECT_EQ(Keyboard::CommandKey(), c.command);
        EXPECT_EQ(Keyboard::ControlKey(), c.control);
        EXPECT_EQ(Keyboard::AsyncShiftKey(), c.shift);
        EXPECT_EQ(Keyboard::AsyncOptionKey(), c.option);
        EXPECT_EQ(Keyboard::AsyncOSKey(), c.command);
        EXPECT_EQ(Keyboard::AsyncControlKey(), c.control);
    }
    Keyboard::SetTestModifiers(std::nullopt);
}

namespace {
/// Reads the keyboard while it handles a key, as the editor's actions do.
class KeyReader : public QWidget {
public:
    bool shift = false, command = false;

protected:
    void keyPressEvent(QKeyEvent*) override {
        shift = Keyboard::ShiftKey();
        command = Keyboard::OSKey();
    }
};
} // namespace

TEST(Keyboard, ReadsTheModifiersOfTheKeyBeingHandled) {
    KeyReader reader;
    reader.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reader));
    QTest::keyPress(&reader, Qt::Key_A, Qt::ShiftModifier);
    EXPECT_TRUE(reader.shift);
    EXPECT_FALSE(reader.command);
    QTest::keyRelease(&reader, Qt::Key_A, Qt::ShiftModifier);
    QTest::keyPress(&reader, Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(reader.shift);
    EXPECT_TRUE(reader.command);
    QTest::keyRelease(&reader, Qt::Key_B, Qt::ControlModifier);
}
