// WindowListTest.cpp — document windows: "Untitled" and the counter, the Window menu in creation
// order, choosing an entry, and CloseThisWindow.
#include "AppFixture.h"

namespace {
// Each test starts with the application open and one window, Untitled000. Choose triggers a menu
// item found by its name and returns the trigger's result.
class WindowList : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        StartShipped();
        ASSERT_TRUE(app->Event_Open());
    }
    static bool Choose(StringView name) { return MenuBar::Current()->FindItem(name)->Trigger(); }
};
} // namespace

// The newest window is at index 0, while the Window menu keeps creation order. Each new window
// also starts with the sample script.
TEST_F(WindowList, NewWindowsCountOnFromTheFirst) {
    EXPECT_TRUE(Choose(U"FileNewWIndow"));
    EXPECT_TRUE(Choose(U"FileNewWIndow"));
    EXPECT_EQ(Window::WindowAt(0)->Title(), U"Untitled002");
    EXPECT_EQ(Window::WindowAt(1)->Title(), U"Untitled001");
    EXPECT_EQ(WindowMenuCaptions(), (std::vector<String>{U"Untitled000", U"Untitled001", U"Untitled002"}));
    EXPECT_EQ(dynamic_cast<EditWin*>(Window::WindowAt(0))->TestField()->Text(), SampleScript());
}

// Opening a file still uses up counter number 001, so the next new window is Untitled002.
TEST_F(WindowList, AnOpenedFileTakesANumberThatNoTitleShows) {
    const FolderItemPtr file = File(U"walk.txt", "WAIT(1)\r");
    ASSERT_NE(app->DoOpenEditWin(file), nullptr);
    app->DoNewEditWin();
    EXPECT_EQ(WindowMenuCaptions(), (std::vector<String>{U"Untitled000", U"walk.txt", U"Untitled002"}));
}

// Numbers show at least three digits, as in 000 and 001, and a larger number such as 1000 is shown
// in full.
TEST_F(WindowList, TheCounterGrowsToFourDigits) {
    app->mWndID = 1000;
    EXPECT_EQ(app->DoNewEditWin()->Title(), U"Untitled1000");
}

// Entry 0 of the Window menu is the first window, because entries follow creation order.
TEST_F(WindowList, ChoosingAnEntryBringsItsWindowToTheFront) {
    EditWin* first = dynamic_cast<EditWin*>(Window::WindowAt(0));
    app->DoNewEditWin();
    ASSERT_NE(Window::WindowAt(0), first);
    const auto entry = MenuBar::Current()->FindItem(U"WindowMenu")->Item(0);
    entry->Trigger();
    EXPECT_EQ(Window::WindowAt(0), first);
}

// Two windows share a title, yet closing one removes only its own entry. The QPointer turns null
// once the closed window is deleted during Settle.
TEST_F(WindowList, CloseThisWindowRemovesOnlyThatWindowsEntryAndClosesIt) {
    const FolderItemPtr file = File(U"same.txt", "WAIT(1)\r");
    EditWin* a = app->DoOpenEditWin(file);
    EditWin* b = app->DoOpenEditWin(file); // same title, its own entry
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const QPointer<EditWin> closing = a;
    app->CloseThisWindow(a);
    Settle();
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(WindowMenuCaptions(), (std::vector<String>{U"Untitled000", U"same.txt"}));
    EXPECT_EQ(Window::WindowAt(0), b);
}

// Closing a window directly also takes its menu entry away.
TEST_F(WindowList, ClosingAWindowItselfTakesItsEntryAlong) {
    EditWin* second = app->DoNewEditWin();
    second->Close();
    Settle();
    EXPECT_EQ(WindowMenuCaptions(), std::vector<String>{U"Untitled000"});
    EXPECT_EQ(Window::WindowCount(), 1);
}

// A null window and a window that has no entry are both ignored: nothing closes and the menu stays
// as it was. The stranger is closed at the end so it does not outlive the test.
TEST_F(WindowList, AWindowWithoutAnEntryIsLeftAlone) {
    app->CloseThisWindow(nullptr);
    auto* stranger = new Window();
    stranger->Show();
    app->CloseThisWindow(stranger);
    EXPECT_TRUE(stranger->isVisible());
    EXPECT_EQ(WindowMenuCaptions(), std::vector<String>{U"Untitled000"});
    stranger->Close();
    Settle();
}

// After the last window closes, the menu still works and the counter carries on at 001 instead of
// starting over.
TEST_F(WindowList, ClosingTheLastWindowKeepsTheApplication) {
    Window::WindowAt(0)->Close();
    Settle();
    EXPECT_EQ(Window::WindowCount(), 0);
    EXPECT_TRUE(WindowMenuCaptions().empty());
    EXPECT_TRUE(Choose(U"FileNewWIndow"));
    EXPECT_EQ(Window::WindowAt(0)->Title(), U"Untitled001");
}
