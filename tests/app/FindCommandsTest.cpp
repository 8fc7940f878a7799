// FindCommandsTest.cpp — the Find menu of a running application: Ctrl+F opens the one find window,
// Find Next, Replace and Replace and Find Next reach the field that last had the focus from the
// menu and from their keys, with the find window in front or closed, and Ctrl+W closes it.
#include "OpenWindowFixture.h"

#include "app/TestToolbar.h"
#include "platform/Color.h"

#include <QImage>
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

// With the focus left in the find window, the occurrence Next or Replace & Find selects lies
// below the rows the window shows: the view follows it, and it is marked in the colour a
// selection has while its field lacks the focus.
TEST_F(FindCommands, TheFindWindowsButtonsLeaveTheOccurrenceOnScreenAndMarked) {
    String text;
    for (int i = 0; i < 30; ++i) text += i == 1 || i == 9 || i == 20 ? U"WAIT(2)\r" : U"MOVE(1,X,3)\r";
    field->setText(text);
    // Eight whole rows, as in a small window.
    int x = 0;
    int top = 0;
    int next = 0;
    field->XYAtCharPos(0, x, top);
    field->XYAtCharPos(field->CharPosAtLineNum(1), x, next);
    const int rowHeight = next - top;
    win->resize(win->width(), win->height() + 8 * rowHeight + rowHeight / 2 - field->height());
    Settle();
    ASSERT_EQ(field->MaxVisibleLines(), 8);

    FindWindow& w = OpenFindWindowByKeys();
    TypeInto(w.txtToFind(), "WAIT");
    TypeInto(w.txtToReplace(), "DELAY");
    struct Step {
        PushButton* button;
        int line; /// where the occurrence it selects lies
    };
    for (const Step& step :
         {Step{w.btnNext(), 1}, Step{w.btnReplaceAndFind(), 9}, Step{w.btnReplaceAndFind(), 20}}) {
        SCOPED_TRACE(step.line);
        QTest::mouseClick(step.button, Qt::LeftButton);
        Settle();
        ASSERT_EQ(QApplication::activeWindow(), &w); // the focus stays in the find window
        ASSERT_EQ(field->SelText(), U"WAIT");
        ASSERT_EQ(field->LineNumAtCharPos(field->SelStart()), step.line);
        EXPECT_LE(field->ScrollPosition(), step.line);
        EXPECT_LT(step.line, field->ScrollPosition() + field->MaxVisibleLines());

        // The middle of the occurrence's row, between its second and third letters.
        int y = 0;
        field->XYAtCharPos(field->SelStart() + 2, x, y);
        const QImage shown = field->grab().toImage();
        const QPoint at(x, y - rowHeight / 2);
        ASSERT_TRUE(shown.rect().contains(at)) << at.x() << "," << at.y();
        // A letter's pixels may lie there; the selection shows just left of it as well. The
        // grab may round a channel by one.
        const QColor unfocused(static_cast<QRgb>(DarkerColor(field->BackColor(), 30).Value()));
        const auto near = [&](QColor c) {
            return std::abs(c.red() - unfocused.red()) <= 1 && std::abs(c.green() - unfocused.green()) <= 1 &&
                   std::abs(c.blue() - unfocused.blue()) <= 1;
        };
        bool marked = false;
        for (int dx = -2; dx <= 2 && !marked; ++dx) marked = near(shown.pixelColor(at + QPoint(dx, 0)));
        EXPECT_TRUE(marked) << std::hex << shown.pixel(at);
    }
    EXPECT_EQ(field->GetLine(1), U"DELAY(2)\r");
    EXPECT_EQ(field->GetLine(9), U"DELAY(2)\r");
}
