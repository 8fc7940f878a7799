// UnhandledExceptionTest.cpp — an exception that escapes a menu handler reaches the "Oops??"
// dialog, and after Continue the program and its windows go on working.
#include "AppFixture.h"

#include <QTimer>

namespace {
// Each test starts with the application open and the first window active with its field focused.
// The events are processed so that activation and focus take effect before any key is sent.
class Oops : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        StartShipped();
        ASSERT_TRUE(app->Event_Open());
        w = dynamic_cast<EditWin*>(Window::WindowAt(0));
        w->activateWindow();
        w->TestField()->setFocus();
        QCoreApplication::processEvents();
    }
    EditWin* w = nullptr;
};
} // namespace

TEST_F(Oops, AnExceptionFromAMenuHandlerShowsTheDialogAndContinueGoesOn) {
    // The throwing handler replaces New Window, which Ctrl+N in the field reaches.
    app->Handlers().AddMenuHandler(U"FileNewWIndow",
                                   []() -> bool { throw NilObjectException(U"no window there"); });
    answerCancel = true; // Continue
    QTest::keyClick(w->TestField(), Qt::Key_N, Qt::ControlModifier);

    ASSERT_EQ(messages, std::vector<String>{U"Oops??"});
    const String expectedStart = U"no window there\n\nPlease send this information to the developer.\n";
    // Only the start of the explanation is compared; anything after the request is not checked.
    EXPECT_EQ(explanations[0].substr(0, expectedStart.size()), expectedStart);
    EXPECT_EQ(buttons[0], (std::pair<String, String>{U"Quit", U"Continue"}));

    // With the real handler back, Ctrl+N opens Untitled001, which shows that the program and its
    // counter went on working after Continue.
    app->Handlers().AddMenuHandler(U"FileNewWIndow", [this] { return app->_FileNewWIndow_Action(); });
    QTest::keyClick(w->TestField(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(WindowMenuCaptions(), (std::vector<String>{U"Untitled000", U"Untitled001"}));
}

TEST_F(Oops, QuitInTheDialogEndsTheRunWithANonZeroStatus) {
    app->Handlers().AddMenuHandler(U"FileNewWIndow", []() -> bool { throw RuntimeException(U"broken"); });
    answerCancel = false; // Quit
    // The key is sent from inside exec's event loop, and choosing Quit ends that loop with a
    // non-zero status.
    QTimer::singleShot(0, [this] { QTest::keyClick(w->TestField(), Qt::Key_N, Qt::ControlModifier); });
    EXPECT_NE(QApplication::exec(), 0);
    EXPECT_EQ(messages, std::vector<String>{U"Oops??"});
}
