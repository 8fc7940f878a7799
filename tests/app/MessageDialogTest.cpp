// MessageDialogTest.cpp — the message box's buttons as a caller sets them, answered by a test
// responder, and a real box answered by a key.
#include "platform/MessageDialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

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
    MessageDialog::setResponder({});
    EXPECT_EQ(shown, (std::vector<String>{U"Oops??|boom", U"Init error defines...|"}));
}

TEST(MessageDialogTest, EscapeOnARealBoxPressesTheCancelButton) {
    MessageDialog dialog;
    dialog.setMessage(U"Oops??");
    dialog.ActionButton()->setCaption(U"Quit");
    dialog.CancelButton()->setCaption(U"Continue");
    dialog.CancelButton()->setVisible(true);
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString("Oops??"));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.ShowModal(), dialog.CancelButton());
}
