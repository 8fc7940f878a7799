// FindCommandsTest.cpp — the Find menu of a running application: Ctrl+F opens the one find window,
// Find Next, Replace and Replace and Find Next reach the field that last had the focus from the
// menu and from their keys, with the find window in front or closed, and Ctrl+W closes it.
#include "OpenWindowFixture.h"

#include "app/TestToolbar.h"

#include <QToolButton>

namespace {
class FindCommands : public OpenWindowFixture {
protected:
    static std::shared_ptr<MenuItem> Item(StringView name) { return MenuBar::Current()->FindItem(name); }
};
} // namespace

TEST_F(FindCommands, CtrlFTheMenuAndTheToolbarAllShowTheOneFindWindow) {
    FindWindow& w = OpenFindWindowByKeys();
    EXPECT_EQ(w.Title(), U"Find");
    EXPECT_EQ(Window::WindowAt(0), &w);

    EXPECT_TRUE(Item(U"FindFind")->Trigger());
    EXPECT_EQ(FindWindow::CurrentWindow(), &w);
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    auto* findButton =
        qobject_cast<QToolButton*>(win->ttb()->widgetForAction(win->ttb()->FindItem->qtAction()));
    ASSERT_NE(findButton, nullptr);
    QTest::mouseClick(findButton, Qt::LeftButton);
    EXPECT_EQ(FindWindow::CurrentWindow(), &w);
    EXPECT_EQ(Window::WindowAt(0), &w); // brought to the front

    // Closed, it is made again, in front of the main window.
    w.Close();
    Settle();
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    QTest::mouseClick(findButton, Qt::LeftButton);
    ASSERT_NE(FindWindow::CurrentWindow(), nullptr);
    EXPECT_EQ(Window::WindowAt(0), FindWindow::CurrentWindow());
}

TEST_F(FindCommands, WithTheFindWindowInFrontTheMenuAndItsKeysActOnTheLastFocusedField) {
    field->setText(U"MOVE(1)\rMOVE(2)\rMOVE(3)\rMOVE(4)");
    FindWindow& w = OpenFindWindowByKeys();
    TypeInto(w.txtToFind(), "MOVE");
    TypeInto(w.txtToReplace(), "WAIT");
    ASSERT_EQ(QApplication::activeWindow(), &w);

    // The menus are brought up to date with the find window in front: the commands stay on.
    MenuBar::Current()->EnableMenuItems();
    for (const char32_t* name : {U"FindFind", U"FindFindNext", U"FindReplace", U"FindReplaceFindNext"})
        EXPECT_TRUE(Item(name)->Enabled()) << ToUtf8(name);

    EXPECT_TRUE(Item(U"FindFindNext")->Trigger());
    EXPECT_EQ(field->SelStart(), 0);
    EXPECT_EQ(field->SelLength(), 4);

    QWidget* typing = w.txtToFind()->lineEdit();
    QTest::keyClick(typing, Qt::Key_G, Qt::ControlModifier); // Find Next
    EXPECT_EQ(field->SelStart(), 8);
    QTest::keyClick(typing, Qt::Key_Equal, Qt::ControlModifier); // Replace
    EXPECT_EQ(field->Text(), U"MOVE(1)\rWAIT(2)\rMOVE(3)\rMOVE(4)");
    // Replace and Find Next: Ctrl and the key that types "+", as the keypad's + or a layout
    // with a key of its own for it delivers it.
    field->setSelStart(16);
    field->setSelLength(4);
    QTest::keyClick(typing, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(field->Text(), U"MOVE(1)\rWAIT(2)\rWAIT(3)\rMOVE(4)");
    EXPECT_EQ(field->SelStart(), 24);
    EXPECT_EQ(w.txtToFind()->Text(), U"MOVE"); // the keys typed nothing into the find text
    EXPECT_EQ(QApplication::activeWindow(), &w);
}

TEST_F(FindCommands, WithTheWindowClosedTheMainWindowsMenuFindsTheStoredTerm) {
    field->setText(U"WAIT(1)\rMOVE(2)");
    FindWindow& w = OpenFindWindowByKeys();
    TypeInto(w.txtToFind(), "move");
    w.Close();
    Settle();
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    field->setFocus();

    QTest::keyClick(field, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(field->SelStart(), 8);
    EXPECT_EQ(field->SelText(), U"MOVE");
    EXPECT_EQ(BeepCount(), 0);
    EXPECT_EQ(FindWindow::CurrentWindow(), nullptr);
}

TEST_F(FindCommands, CtrlWInTheFindWindowClosesItAloneAndCtrlFBringsItBackWithItsTexts) {
    FindWindow& w = OpenFindWindowByKeys();
    TypeInto(w.txtToFind(), "MOVE");
    TypeInto(w.txtToReplace(), "WAIT");
    QTest::mouseClick(w.ignoreCase(), Qt::LeftButton, {}, QPoint(5, 10));
    ASSERT_EQ(QApplication::activeWindow(), &w);
    MenuBar::Current()->EnableMenuItems();
    EXPECT_TRUE(MenuBar::Current()->FindItem(U"FileClose")->Enabled());

    const QPointer<FindWindow> alive = &w;
    QTest::keyClick(w.txtToReplace()->lineEdit(), Qt::Key_W, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(FindWindow::CurrentWindow(), nullptr);
    EXPECT_TRUE(win->isVisible()); // the main window behind is left alone
    EXPECT_EQ(WindowMenuCaptions(), std::vector<String>{U"Untitled000"});

    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    field->setFocus();
    FindWindow& again = OpenFindWindowByKeys();
    EXPECT_EQ(again.txtToFind()->Text(), U"MOVE");
    EXPECT_EQ(again.txtToReplace()->Text(), U"WAIT");
    EXPECT_FALSE(again.ignoreCase()->Value());
}
