// SelectColorTest.cpp — the colour chooser's contract, through its test responder and through the
// real dialog answered by a timer.
#include "platform/SelectColor.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QColorDialog>
#include <QTimer>

namespace {
// The destructor puts back an empty responder when each responder test ends. Without it, the
// dialog tests below would reach a lambda that refers to locals of a test that has already
// returned, and no real dialog would open.
struct ResponderReset {
    ~ResponderReset() { SetSelectColorResponder({}); }
};

// Answers the chooser that is about to open, once it is on screen.
void AnswerDialog(const QColor& pick, bool accept, QString* title) {
    // A zero-delay single shot runs only once an event loop turns. Here that is the loop of the
    // modal dialog that SelectColor opens. So AnswerDialog must be called before SelectColor, and
    // the QString that title points to must outlive that call.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        *title = dialog->windowTitle();
        // The colour is set on the dialog before it is accepted or rejected. The cancel test
        // therefore proves that the picked colour is thrown away, not merely that it was never
        // chosen.
        dialog->setCurrentColor(pick);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}
} // namespace

TEST(SelectColor, AResponderAnswersWithTheColourAndPromptItWasGiven) {
    ResponderReset reset;
    String prompt;
    Color seen;
    SetSelectColorResponder([&](Color& c, const String& p) {
        prompt = p;
        seen = c;
        c = Color(0x123456);
        return true;
    });
    Color c(0xABCDEF);
    EXPECT_TRUE(SelectColor(c, U"Pick one"));
    EXPECT_EQ(c, Color(0x123456));
    // The responder is handed the caller's starting colour, 0xABCDEF, not a blank one.
    EXPECT_EQ(seen, Color(0xABCDEF));
    EXPECT_EQ(prompt, U"Pick one");
}

TEST(SelectColor, ACancelLeavesTheColourAsItWasWhateverTheResponderDidToIt) {
    ResponderReset reset;
    SetSelectColorResponder([](Color& c, const String&) {
        c = Color(0x123456);
        return false;
    });
    Color c(0xABCDEF);
    // The responder wrote 0x123456 into its argument but returned false. SelectColor still leaves
    // the caller's colour at 0xABCDEF, so a cancel never leaks a half-made choice.
    EXPECT_FALSE(SelectColor(c, U"Pick one"));
    EXPECT_EQ(c, Color(0xABCDEF));
}

TEST(SelectColor, TheDialogShowsThePromptAndGivesTheConfirmedColour) {
    QString title;
    AnswerDialog(QColor(0x11, 0x22, 0x33), true, &title);
    Color c(0xFFFFFF);
    EXPECT_TRUE(SelectColor(c, U"Choose Color"));
    // The components 0x11, 0x22 and 0x33 picked in the dialog come back packed as 0x112233.
    EXPECT_EQ(c, Color(0x112233));
    EXPECT_EQ(title, "Choose Color");
}

TEST(SelectColor, ACancelledDialogChangesNothing) {
    QString title;
    AnswerDialog(QColor(0x11, 0x22, 0x33), false, &title);
    Color c(0xFFFFFF);
    EXPECT_FALSE(SelectColor(c, U"Choose Color"));
    EXPECT_EQ(c, Color(0xFFFFFF));
}
