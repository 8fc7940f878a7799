// MenuMnemonicsTest.cpp — Alt and a title's letter, typed while the script field has the focus,
// opens that menu of the front window's bar and types nothing; Escape twice returns to the field.
#include "OpenWindowFixture.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {
class MenuMnemonics : public OpenWindowFixture {};
} // namespace

TEST_F(MenuMnemonics, AltAndTheTitlesLetterOpensTheMenuAndTypesNothing) {
    struct Case {
        Qt::Key key;
        const char32_t* menu;
        const char32_t* title;
    };
    const Case cases[] = {
        {Qt::Key_F, U"FileMenu", U"File"},
        {Qt::Key_E, U"EditMenu", U"Edit"},
        {Qt::Key_W, U"WindowMenu", U"Window"},
    };
    const String text = field->Text();
    const int caret = field->SelStart();
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.title));
        const auto menu = win->MenuBarItem(c.menu);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), field);
        QTest::keyClick(field, c.key, Qt::AltModifier);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu->qtMenu(); }, 5000))
            << "Alt and the title's letter opened no menu";
        Settle(); // the menu's window is activated before it closes, as under a window system
        EXPECT_TRUE(menu->qtMenu()->isVisible());
        EXPECT_EQ(win->menuBar()->activeAction(), menu->qtAction()) << "opened from this window's bar";
        EXPECT_EQ(menu->Text(), c.title) << "the item's caption stays as it was made";

        // Escape closes the menu and leaves its title marked on the bar, as Qt's menu bars do;
        // a second Escape hands the keys back to the field.
        QTest::keyClick(menu->qtMenu(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        EXPECT_EQ(win->menuBar()->activeAction(), menu->qtAction());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Settle();
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->Text(), text) << "Alt with a letter types nothing";
        EXPECT_EQ(field->SelStart(), caret);
    }
}
