// WindowTest.cpp — what a plain window offers its controls: a place on the screen that can be read
// and set, a fixed size with only a close box, and a default button that Return presses unless
// the focused control takes the key itself.
#include "platform/Window.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

namespace {
/// A window with a text box, a many-line text and two buttons, the second of them the default.
struct DialogLikeWindow : ::testing::Test {
    void SetUp() override {
        w = new Window();
        w->setSize(300, 120);
        box = new TextField();
        w->AddControl(U"box", box, {10, 10, 200, 20}, {});
        lines = new QPlainTextEdit();
        w->AddControl(U"lines", lines, {10, 40, 200, 40}, {});
        other = new PushButton();
        w->AddControl(U"other", other, {10, 90, 80, 20}, {});
        next = new PushButton();
        next->setCaption(U"Next");
        next->setDefault(true); // before it is in a window, as stored layouts set it
        w->AddControl(U"next", next, {100, 90, 80, 20}, {});
        other->Action = [this] { pressed.push_back("other"); };
        next->Action = [this] { pressed.push_back("next"); };
        w->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
    }
    void TearDown() override { delete w.data(); }

    QPointer<Window> w;
    TextField* box = nullptr;
    QPlainTextEdit* lines = nullptr;
    PushButton* other = nullptr;
    PushButton* next = nullptr;
    std::vector<std::string> pressed;
};
} // namespace

TEST_F(DialogLikeWindow, ReturnPressesTheDefaultButtonUnlessTheFocusedControlTakesIt) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return); // another button with the focus does not take it
    EXPECT_EQ(pressed, (std::vector<std::string>{"next", "next", "next"}));

    lines->setFocus();
    QTest::keyClick(lines, Qt::Key_Return); // a line break in a many-line text
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    next->setEnabled(false);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(pressed.size(), 3U);
    EXPECT_EQ(lines->toPlainText(), QStringLiteral("\n"));

    next->setEnabled(true);
    next->setDefault(false);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(pressed.size(), 3U);
}

TEST_F(DialogLikeWindow, AFixedSizeWindowWithOnlyACloseBoxKeepsItsSizeAndItsPlaceIsReadAndSet) {
    w->setResizeable(false);
    w->setMinimizeButton(false);
    w->setMaximizeButton(false);
    EXPECT_TRUE(w->isVisible());
    const QSize size = w->size();
    EXPECT_EQ(w->minimumSize(), size);
    EXPECT_EQ(w->maximumSize(), size);
    w->resize(size + QSize(50, 50));
    EXPECT_EQ(w->size(), size);
    EXPECT_EQ(w->ContentArea()->size(), QSize(300, 120));
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    w->setLeft(120);
    w->setTop(70);
    EXPECT_EQ(w->Left(), 120);
    EXPECT_EQ(w->Top(), 70);

    w->setResizeable(true); // and back: the window may grow again
    w->resize(size + QSize(50, 50));
    EXPECT_EQ(w->ContentArea()->size(), QSize(350, 170));
}
