// CloseWindowTest.cpp — closing windows from the keyboard as a person does: Ctrl+W (File > Close)
// closes the front window as its close box does, with the same question about unsaved text, and
// Quit shows each window it asks about in front while it asks.
#include "OpenWindowFixture.h"

#include <QApplication>

namespace {
class CloseWindow : public OpenWindowFixture {
protected:
    void TearDown() override {
        EditWin::setCloseQuestionResponder(nullptr);
        OpenWindowFixture::TearDown();
    }

    /// A second main window made with Ctrl+N, in front and active, with `typed` typed into it.
    EditWin& NewWindowByKeys(const char* typed) {
        QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier);
        auto* w = dynamic_cast<EditWin*>(Window::WindowAt(0));
        EXPECT_NE(w, nullptr);
        EXPECT_NE(w, win);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->TestField()->setFocus();
        QTest::keyClicks(w->TestField(), typed);
        Settle();
        return *w;
    }

    static void Activate(Window* w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    static bool CloseEnabled() {
        MenuBar::Current()->EnableMenuItems();
        return MenuBar::Current()->FindItem(U"FileClose")->Enabled();
    }
};
} // namespace

TEST_F(CloseWindow, CtrlWAsksAboutUnsavedTextAndClosesTheFrontWindowAsItsCloseBoxDoes) {
    EditWin& second = NewWindowByKeys("WAIT(1)");
    const QPointer<EditWin> alive = &second;
    ASSERT_EQ(WindowMenuCaptions(), (std::vector<String>{U"Untitled000", U"Untitled001"}));
    EXPECT_TRUE(CloseEnabled());

    // The close box's question; Cancel keeps the window and its entry in the Window menu.
    answerCancel = true;
    QTest::keyClick(second.TestField(), Qt::Key_W, Qt::ControlModifier);
    Settle();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0], U"Do you want to save the changes to \"Untitled001\"?");
    EXPECT_EQ(buttons[0], (std::pair<String, String>{U"Save", U"Cancel"}));
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(second.TestField()->Text().substr(0, 7), U"WAIT(1)");
    EXPECT_EQ(WindowMenuCaptions(), (std::vector<String>{U"Untitled000", U"Untitled001"}));
    EXPECT_EQ(Window::WindowAt(0), &second);

    // Don't Save closes it; the window behind is left alone.
    int asked = 0;
    EditWin::setCloseQuestionResponder([&](EditWin& w) {
        asked += &w == &second;
        return EditWin::CloseAnswer::DontSave;
    });
    QTest::keyClick(second.TestField(), Qt::Key_W, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(WindowMenuCaptions(), std::vector<String>{U"Untitled000"});

    // An unchanged window closes without a question; with none left, Close is off.
    Activate(win);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_W, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(messages.size(), 1U);
    EXPECT_EQ(Window::WindowCount(), 0);
    EXPECT_TRUE(WindowMenuCaptions().empty());
    EXPECT_FALSE(CloseEnabled());
}

TEST_F(CloseWindow, QuitShowsEachWindowItAsksAboutInFrontAndActiveWhileItAsks) {
    field->setFocus();
    QTest::keyClicks(field, "MOVE(1)");
    EditWin& second = NewWindowByKeys("MOVE(2)");
    ASSERT_TRUE(field->IsDirty());
    ASSERT_TRUE(second.TestField()->IsDirty());
    ASSERT_EQ(QApplication::activeWindow(), &second);

    struct Asked {
        EditWin* window;
        bool active;
        bool front;
    };
    std::vector<Asked> asked;
    EditWin::setCloseQuestionResponder([&](EditWin& w) {
        // A question's dialog runs the event loop while it waits, so the activation the window
        // asked for arrives while the question shows.
        const bool active = QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 10000);
        asked.push_back({&w, active, Window::WindowAt(0) == &w});
        // Don't Save for the first; Cancel for the second, which stops the quit.
        return asked.size() == 1 ? EditWin::CloseAnswer::DontSave : EditWin::CloseAnswer::Cancel;
    });
    QTest::keyClick(second.TestField(), Qt::Key_Q, Qt::ControlModifier);
    Settle();

    ASSERT_EQ(asked.size(), 2U);
    EXPECT_NE(asked[0].window, asked[1].window);
    for (const Asked& a : asked) {
        SCOPED_TRACE(ToUtf8(a.window == win ? U"the first window" : U"the second window"));
        EXPECT_TRUE(a.active);
        EXPECT_TRUE(a.front);
    }
    EXPECT_EQ(Window::WindowCount(), 1);
}
