// MessageDialogTest.cpp — the message box's buttons as a caller sets them, answered by a test
// responder, and a real box answered by a key over the window it belongs to.
#include "platform/MessageDialog.h"
#include "platform/Window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <vector>

// A new dialog shows only OK. Cancel already has its caption but starts hidden, and the alternate
// button starts hidden too.
TEST(MessageDialogTest, StartsWithOkShownAndCancelHidden) {
    MessageDialog dialog;
    EXPECT_EQ(dialog.ActionButton()->Caption(), U"OK");
    EXPECT_TRUE(dialog.ActionButton()->Visible());
    EXPECT_EQ(dialog.CancelButton()->Caption(), U"Cancel");
    EXPECT_FALSE(dialog.CancelButton()->Visible());
    EXPECT_FALSE(dialog.AlternateActionButton()->Visible());
}

TEST(MessageDialogTest, AResponderAnswersInsteadOfTheUser) {
    std::vector<String> shown;
    // The button the responder returns is what ShowModal returns, and no box is shown. MsgBox goes
    // through the same responder with an empty explanation, which the test records as "Init error
    // defines...|".
    MessageDialog::setResponder([&](const MessageDialog& d) {
        shown.push_back(d.Message() + U"|" + d.Explanation());
        return d.CancelButton();
    });
    MessageDialog dialog;
    dialog.setMessage(U"Oops??");
    dialog.setExplanation(U"boom");
    dialog.ActionButton()->setCaption(U"Quit");
    dialog.CancelButton()->setCaption(U"Continue");
    dialog.CancelButton()->setVisible(true);
    EXPECT_EQ(dialog.ShowModal(), dialog.CancelButton());
    MsgBox(U"Init error defines...");
    // Resetting the responder lets later tests show real boxes.
    MessageDialog::setResponder({});
    EXPECT_EQ(shown, (std::vector<String>{U"Oops??|boom", U"Init error defines...|"}));
}

TEST(MessageDialogTest, EscapeOnARealBoxPressesTheCancelButton) {
    MessageDialog dialog;
    dialog.setMessage(U"Oops??");
    dialog.ActionButton()->setCaption(U"Quit");
    dialog.CancelButton()->setCaption(U"Continue");
    dialog.CancelButton()->setVisible(true);
    // A zero timer fires once ShowModal's modal loop is running, so the box is then the active
    // modal widget. Escape on it must press the visible Cancel button.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString("Oops??"));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.ShowModal(), dialog.CancelButton());
}

// A box belongs to the window it speaks of: a child of that window, transient for it with the
// window manager, and centred over it; ShowModal speaks of the frontmost window.
TEST(MessageDialogTest, ARealBoxBelongsToItsWindowAndStandsOverIt) {
    std::vector<std::unique_ptr<Window>> windows;
    for (const QPoint place : {QPoint(40, 30), QPoint(700, 420)}) {
        auto w = std::make_unique<Window>();
        // Without this attribute, closing the window would delete it while the unique_ptr still
        // owns it.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->setSize(400, 300);
        w->setLeft(place.x());
        w->setTop(place.y());
        w->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        windows.push_back(std::move(w));
    }
    Window* front = windows[1].get();
    Window* behind = windows[0].get();
    // The window shown last is the frontmost.
    ASSERT_EQ(Window::WindowAt(0), front);

    struct Case {
        Window* within; // nil: ShowModal
        Window* expected;
    };
    // ShowModal must place the box over the front window, and ShowModalWithin over the window it
    // is given. The box's centre may lie at most 4 pixels (Manhattan distance) from that window's
    // centre.
    for (const Case& c : {Case{nullptr, front}, Case{behind, behind}}) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->parentWidget(), c.expected);
            ASSERT_NE(box->windowHandle(), nullptr);
            EXPECT_EQ(box->windowHandle()->transientParent(), c.expected->windowHandle());
            const QPoint offset = box->frameGeometry().center() - c.expected->frameGeometry().center();
            EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        MessageDialog dialog;
        dialog.setMessage(U"Do you want to save the changes?");
        dialog.CancelButton()->setVisible(true);
        EXPECT_EQ(c.within ? dialog.ShowModalWithin(c.within) : dialog.ShowModal(), dialog.CancelButton());
        // This shows the timer really reached the box, since a skipped lambda would otherwise
        // leave its checks unrun.
        EXPECT_TRUE(seen);
    }
}
