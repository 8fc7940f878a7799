// WindowTest.cpp — what a plain window offers its controls: a place on the screen that can be read
// and set, a fixed size with only a close box, a default button that Return presses unless the
// focused control takes the key itself, and a first opening that keeps the window on the screen.
#include "platform/Window.h"
#include "platform/MenuBar.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include <optional>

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

namespace {
struct ScreenFitCase {
    const char* what;
    QSize overScreen;                        /// the stored content size minus the screen's available size
    std::optional<QPoint> atFromBottomRight; /// a place given before showing, from the area's far corner
    bool shrunk;
};
const ScreenFitCase kScreenFitCases[] = {
    {"larger than the screen", {300, 200}, std::nullopt, true},
    {"larger, placed off the corner", {300, 200}, QPoint(-100, -100), true},
    {"small, placed half off the corner", {-500, -500}, QPoint(-100, -100), false},
    {"small and left where it opens", {-500, -500}, std::nullopt, false},
};
} // namespace

TEST(WindowOnTheScreen, OpensWhollyInsideTheAvailableAreaShrunkOnlyWhereItsStoredSizeDoesNotFit) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const ScreenFitCase& c : kScreenFitCases) {
        SCOPED_TRACE(c.what);
        const QSize stored = area.size() + c.overScreen;
        auto bar = std::make_shared<MenuBar>();
        bar->Append(std::make_shared<MenuItem>(U"File"));
        QPointer<Window> w = new Window();
        w->setMenuBar(bar);
        w->setSize(stored.width(), stored.height());
        w->setMinSize(stored.width() - 20, 64); // a minimum the screen cannot hold either
        auto* field = new QPlainTextEdit();
        w->AddControl(U"field", field, {{0, 0}, stored}, {true, true, true, true});
        auto* corner = new PushButton();
        w->AddControl(U"corner", corner, {stored.width() - 20, stored.height() - 20, 20, 20},
                      {false, false, true, true});
        if (c.atFromBottomRight) w->move(area.bottomRight() + *c.atFromBottomRight);
        w->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));

        const QRect frame = w->frameGeometry();
        EXPECT_LE(frame.width(), area.width());
        EXPECT_LE(frame.height(), area.height());
        // A window nobody placed stays where the desktop puts it; without a window manager the
        // offscreen desktop puts the content at the corner and its thin frame just outside.
        EXPECT_TRUE(area.contains(c.atFromBottomRight ? frame : w->geometry()))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_EQ(w->testAttribute(Qt::WA_Moved), c.atFromBottomRight.has_value());

        const QSize content = w->ContentArea()->size();
        EXPECT_EQ(content != stored, c.shrunk);
        EXPECT_EQ(QSize(w->Width(), w->Height()), content);
        // The controls follow the content as when a person makes the window smaller, and the
        // window still can be made smaller.
        EXPECT_EQ(field->geometry(), QRect(QPoint(0, 0), content));
        EXPECT_EQ(corner->geometry().bottomRight(), QRect(QPoint(0, 0), content).bottomRight());
        EXPECT_LE(w->minimumSize().width(), area.width());
        w->resize(w->size() - QSize(0, 10));
        EXPECT_EQ(w->ContentArea()->size(), content - QSize(0, 10));
        delete w.data();
    }
}
