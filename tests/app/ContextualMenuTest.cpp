// ContextualMenuTest.cpp — a right-click on the main window's field offers the Edit items in the
// state they have at that moment, whatever the Edit menu showed when it was last opened: Cut, Copy
// and Delete with a selection and grey without one, Paste while the clipboard holds text.
#include "OpenWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

#include <map>

namespace {

class ContextualMenu : public OpenWindowFixture {
protected:
    void SetUp() override {
        OpenWindowFixture::SetUp();
        field->setText(U"MOVE(1)\rWAIT(2)\rEND");
        QGuiApplication::clipboard()->clear();
    }

    /// Opens the Edit menu with Alt+E and closes it with Escape twice, as a person glancing at it
    /// does: the bar's items are left in the state they had then.
    void GlanceAtTheEditMenu() {
        const auto menu = win->MenuBarItem(U"EditMenu");
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(field, Qt::Key_E, Qt::AltModifier);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu->qtMenu(); }, 5000));
        Settle();
        QTest::keyClick(menu->qtMenu(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Settle();
        ASSERT_EQ(QApplication::focusWidget(), field);
    }

    /// Whether the item of that name is enabled in the contextual menu a real right-click on the
    /// field's text opens, item by item; the menu is closed again.
    std::map<String, bool> RightClickStates() {
        const QPoint at = field->mapTo(win, QPoint(field->width() / 2, 4));
        QTest::mouseClick(win->windowHandle(), Qt::RightButton, {}, at);
        Settle();
        std::map<String, bool> states;
        auto* menu = field->findChild<QMenu*>();
        EXPECT_NE(menu, nullptr) << "a right-click opened no menu";
        if (menu == nullptr) return states;
        for (const char32_t* name : {U"EditCut", U"EditCopy", U"EditPaste", U"EditClear"}) {
            const auto item = win->MenuBarItem(name);
            EXPECT_TRUE(menu->actions().contains(item->qtAction())) << ToUtf8(name);
            states[name] = item->qtAction()->isEnabled();
        }
        menu->close();
        Settle();
        return states;
    }

    static void ExpectSelectionItems(const std::map<String, bool>& states, bool enabled) {
        for (const char32_t* name : {U"EditCut", U"EditCopy", U"EditClear"}) {
            const auto found = states.find(name);
            ASSERT_NE(found, states.end()) << ToUtf8(name);
            EXPECT_EQ(found->second, enabled) << ToUtf8(name);
        }
    }
};

} // namespace

TEST_F(ContextualMenu, CutCopyAndDeleteFollowTheSelectionNotTheEditMenuLastShown) {
    field->setSelStart(0);
    field->setSelLength(0);
    GlanceAtTheEditMenu(); // seen with nothing selected
    QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(field->SelLength(), 2);
    ExpectSelectionItems(RightClickStates(), true);
    EXPECT_EQ(field->SelLength(), 2) << "the right-click leaves the selection";

    GlanceAtTheEditMenu(); // seen with a selection
    QTest::keyClick(field, Qt::Key_Right);
    ASSERT_EQ(field->SelLength(), 0);
    ExpectSelectionItems(RightClickStates(), false);
}

TEST_F(ContextualMenu, PasteFollowsTheClipboard) {
    GlanceAtTheEditMenu(); // seen with an empty clipboard
    QGuiApplication::clipboard()->setText(QStringLiteral("WAIT(3)"));
    EXPECT_TRUE(RightClickStates()[U"EditPaste"]) << "the clipboard holds text";

    GlanceAtTheEditMenu(); // seen with text on the clipboard
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(RightClickStates()[U"EditPaste"]) << "the clipboard is empty";
}
