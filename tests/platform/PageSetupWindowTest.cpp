// PageSetupWindowTest.cpp — File > Page Setup's dialog as a person uses it: shown by
// PrinterSetup::PageSetupDialog, answered with real key presses and clicks while it is on screen.
#include "platform/PageSetupWindow.h"
#include "platform/PrinterSetup.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
/// Runs `answer` on the page-setup dialog once it is on screen; `reached` tells whether it was.
void WhenShown(std::function<void(PageSetupWindow&)> answer, bool& reached) {
    QTimer::singleShot(0, [answer = std::move(answer), &reached] {
        QWidget* shown = QApplication::activeModalWidget();
        auto* dialog = dynamic_cast<PageSetupWindow*>(shown);
        if (!dialog) {
            // Some other dialog: closed, so that the test fails instead of waiting for a person.
            if (auto* other = qobject_cast<QDialog*>(shown)) other->reject();
            return;
        }
        reached = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        answer(*dialog);
    });
}

/// Selects the box's text and types `text` over it, as a person changing a margin does.
void TypeMargin(QDoubleSpinBox& box, const QString& text) {
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, text);
}

void ClickButton(PageSetupWindow& dialog, QDialogButtonBox::StandardButton which) {
    QPushButton* button = dialog.findChild<QDialogButtonBox*>()->button(which);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}
} // namespace

TEST(PageSetupWindow, ShowsTheSetupAndTakesThePaperOrientationAndMarginsChosenThere) {
    PrinterSetup setup;
    bool reached = false;
    QString shownLeft;
    QString shownPaper;
    WhenShown(
        [&](PageSetupWindow& dialog) {
            auto* paper = dialog.findChild<QComboBox*>(QStringLiteral("paper"));
            auto* left = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("left"));
            ASSERT_TRUE(paper && left);
            shownPaper = paper->currentData().toString();
            shownLeft = left->text();
            paper->setFocus();
            QTest::keyClicks(paper, QStringLiteral("Let")); // the combo box's search by typing
            auto* landscape = dialog.findChild<QRadioButton*>(QStringLiteral("landscape"));
            QTest::mouseClick(landscape, Qt::LeftButton, {}, QPoint(8, landscape->height() / 2));
            TypeMargin(*left, QStringLiteral("25.4"));
            ClickButton(dialog, QDialogButtonBox::Ok);
        },
        reached);
    ASSERT_TRUE(setup.PageSetupDialog()) << "confirmed with OK";
    ASSERT_TRUE(reached) << "the dialog was shown";
    EXPECT_EQ(shownPaper, QStringLiteral("A4"));
    EXPECT_EQ(shownLeft, QStringLiteral("6.35 mm")) << "a quarter inch, the default side margin";
    EXPECT_EQ(setup.PageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(setup.PageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(setup.Width(), 792 - 72 - 18) << "an inch at the left, the untouched right as it was";
    EXPECT_EQ(setup.Height(), 612 - 2 * 36);

    // The next dialog starts from what was confirmed; Escape leaves it unchanged.
    const String kept = setup.SetupString();
    reached = false;
    WhenShown(
        [&](PageSetupWindow& dialog) {
            shownPaper = dialog.findChild<QComboBox*>(QStringLiteral("paper"))->currentData().toString();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        },
        reached);
    EXPECT_FALSE(setup.PageSetupDialog());
    ASSERT_TRUE(reached);
    EXPECT_EQ(shownPaper, QStringLiteral("Letter"));
    EXPECT_EQ(setup.SetupString(), kept);
}

TEST(PageSetupWindow, MarginsThatLeaveNoRoomAreRefusedAndTheDialogStaysOpen) {
    PrinterSetup setup;
    const String before = setup.SetupString();
    bool reached = false;
    bool stayedOpen = false;
    QString problem;
    WhenShown(
        [&](PageSetupWindow& dialog) {
            TypeMargin(*dialog.findChild<QDoubleSpinBox*>(QStringLiteral("left")), QStringLiteral("150"));
            TypeMargin(*dialog.findChild<QDoubleSpinBox*>(QStringLiteral("right")), QStringLiteral("150"));
            ClickButton(dialog, QDialogButtonBox::Ok);
            stayedOpen = dialog.isVisible();
            problem = dialog.findChild<QLabel*>(QStringLiteral("problem"))->text();
            ClickButton(dialog, QDialogButtonBox::Cancel);
        },
        reached);
    EXPECT_FALSE(setup.PageSetupDialog());
    ASSERT_TRUE(reached);
    EXPECT_TRUE(stayedOpen) << "300 mm of margins on A4's 210 mm";
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_EQ(setup.SetupString(), before);
}
