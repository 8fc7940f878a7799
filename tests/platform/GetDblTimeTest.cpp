// GetDblTimeTest.cpp — the double-click interval reaches the editor in ticks.
#include "platform/macsys/GetDblTime.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QStyleHints>

// Ticks are sixtieths of a second, so 500 ms becomes 30 ticks and 400 ms becomes 24.
TEST(GetDblTime, IsTheDesktopsIntervalInTicks) {
    auto* hints = QGuiApplication::styleHints();
    const int saved = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(500);
    EXPECT_EQ(GetDblTime(), 30);
    hints->setMouseDoubleClickInterval(400);
    EXPECT_EQ(GetDblTime(), 24);
    // Puts back the desktop's own interval, so that later tests in the same process see it
    // unchanged.
    hints->setMouseDoubleClickInterval(saved);
}
