// MenuDispatchTest.cpp — a chosen menu item reaches the item's own Action, then the frontmost
// window's handlers, then the application's, by the item's name; shortcuts and enabling follow.
#include "platform/MenuBar.h"
#include "platform/MenuHandlers.h"
#include "platform/QuitMenuItem.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace {

// The item is made with its caption, then named and given its shortcut. An empty shortcut maps to
// an empty Qt key sequence, as the last MenuShortcut case shows.
std::shared_ptr<MenuItem> MakeItem(StringView name, StringView text, StringView shortcut = U"") {
    auto item = std::make_shared<MenuItem>(text);
    item->setName(name);
    item->setKeyboardShortcut(shortcut);
    return item;
}

/// A bar with File (New, Save, Undo without automatic enabling) and an empty Window menu, and a
/// chain of a window's table and the application's.
class MenuDispatch : public ::testing::Test {
protected:
    // EditUndo sits under the File menu here, and its automatic enabling is off.
    void SetUp() override {
        bar = std::make_shared<MenuBar>();
        auto file = MakeItem(U"FileMenu", U"File");
        bar->Append(file);
        file->Append(MakeItem(U"FileNewWIndow", U"New", U"Cmd+N"));
        file->Append(MakeItem(U"FileSave", U"Save", U"Cmd+S"));
        auto undo = MakeItem(U"EditUndo", U"Undo", U"Cmd+Z");
        undo->setAutoEnable(false);
        file->Append(undo);
        bar->Append(MakeItem(U"WindowMenu", U"Window"));
        // The chain is asked again at every dispatch and enabling pass, so a test can flip
        // windowOpen midway. A null entry stands for no frontmost window, and the window's table
        // always comes before the application's.
        bar->setHandlerChain([this] {
            return std::vector<const MenuHandlers*>{windowOpen ? &window : nullptr, &app};
        });
    }

    // This looks the item up by name in the whole tree and returns whether some Action or handler
    // took it. FindItem returns nullptr for an unknown name, so only names built in SetUp may be
    // passed.
    bool Choose(StringView name) { return bar->FindItem(name)->Trigger(); }

    std::shared_ptr<MenuBar> bar;
    MenuHandlers window;
    MenuHandlers app;
    bool windowOpen = true;
    // This records, in order, which handler ran, so a test can check that a later table was
    // skipped or reached.
    std::vector<std::string> calls;
};

} // namespace

// The window's Save handler returns false, so dispatch goes on to the application. The window's
// New handler returns true, so the application's New handler never runs. That gives the three
// calls expected below.
TEST_F(MenuDispatch, TheWindowsHandlerGoesFirstAndTheApplicationsWhenTheWindowDeclines) {
    window.AddMenuHandler(U"FileSave", [this] {
        calls.push_back("window save");
        return false;
    });
    app.AddMenuHandler(U"FileSave", [this] {
        calls.push_back("app save");
        return true;
    });
    window.AddMenuHandler(U"FileNewWIndow", [this] {
        calls.push_back("window new");
        return true;
    });
    app.AddMenuHandler(U"FileNewWIndow", [this] {
        calls.push_back("app new");
        return true;
    });

    EXPECT_TRUE(Choose(U"FileSave"));
    EXPECT_TRUE(Choose(U"FileNewWIndow"));
    EXPECT_EQ(calls, (std::vector<std::string>{"window save", "app save", "window new"}));

    windowOpen = false; // no frontmost window: the application answers alone
    calls.clear();
    EXPECT_TRUE(Choose(U"FileNewWIndow"));
    EXPECT_EQ(calls, (std::vector<std::string>{"app new"}));
}

// EditUndo has no Action and no handler in either table, so Trigger reports that nobody handled
// it.
TEST_F(MenuDispatch, AnUnboundItemIsNotHandled) {
    EXPECT_FALSE(Choose(U"EditUndo"));
}

// The application handler is bound to the same empty name the entry carries. Only the entry's
// Action running first and returning true keeps "app" out of calls.
TEST_F(MenuDispatch, TheItemsOwnActionComesBeforeAnyHandler) {
    auto entry = MakeItem(U"", U"Untitled000");
    entry->Action = [this] {
        calls.push_back("entry");
        return true;
    };
    bar->FindItem(U"WindowMenu")->Append(entry);
    app.AddMenuHandler(U"", [this] {
        calls.push_back("app");
        return true;
    });
    EXPECT_TRUE(entry->Trigger());
    EXPECT_EQ(calls, (std::vector<std::string>{"entry"}));
}

// A handler bound in lower case still catches FileNewWIndow. FindItem searches every level and
// returns nullptr for a name that is not in the tree.
TEST_F(MenuDispatch, HandlersBindByNameIgnoringCase) {
    window.AddMenuHandler(U"filenewwindow", [this] {
        calls.push_back("new");
        return true;
    });
    EXPECT_TRUE(Choose(U"FileNewWIndow"));
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_NE(bar->FindItem(U"FILESAVE"), nullptr);
    EXPECT_EQ(bar->FindItem(U"FileClose"), nullptr);
    EXPECT_EQ(bar->Child(U"FileSave"), nullptr); // Child looks one level down only
    EXPECT_NE(bar->Child(U"FileMenu")->Child(U"FileSave"), nullptr);
}

// Triggering the QAction, as a click or a shortcut does, goes through the same chain as Trigger.
TEST_F(MenuDispatch, ChoosingTheQtActionReachesTheHandlers) {
    window.AddMenuHandler(U"FileSave", [this] {
        calls.push_back("save");
        return true;
    });
    bar->FindItem(U"FileSave")->qtAction()->trigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"save"}));
}

// The thrown exception must not escape the QAction's trigger. Instead it reaches the application's
// onUnhandled exactly once.
TEST_F(MenuDispatch, AnExceptionInAHandlerReachesTheApplication) {
    window.AddMenuHandler(U"FileSave", []() -> bool { throw NilObjectException(); });
    int seen = 0;
    TestApplication::Get().onUnhandled = [&](const RuntimeException& e) {
        seen += e.TypeName() == std::string("NilObjectException");
        return true;
    };
    bar->FindItem(U"FileSave")->qtAction()->trigger();
    // The hook captures the local seen by reference and lives on a shared application. It is
    // cleared before the checks so no later trigger calls it.
    TestApplication::Get().onUnhandled = nullptr;
    EXPECT_EQ(seen, 1);
}

// On each pass, an auto-enabled item is enabled when some table in the chain binds its name, and
// after that the chain's EnableMenuItems events may change any item. FileNewWIndow is bound by the
// application, FileSave by no one, and EditUndo is left to the window's event. A menu such as
// FileMenu is enabled.
TEST_F(MenuDispatch, AutomaticEnablingFollowsTheBoundHandlersThenTheEnableEventsDecide) {
    app.AddMenuHandler(U"FileNewWIndow", [] { return true; });
    window.AddMenuHandler(U"EditUndo", [] { return true; });
    bool canUndo = false;
    window.EnableMenuItems = [&] { bar->FindItem(U"EditUndo")->setEnabled(canUndo); };

    bar->EnableMenuItems();
    EXPECT_TRUE(bar->FindItem(U"FileNewWIndow")->Enabled());
    EXPECT_FALSE(bar->FindItem(U"FileSave")->Enabled()); // nobody answers it
    EXPECT_FALSE(bar->FindItem(U"EditUndo")->Enabled());
    EXPECT_TRUE(bar->FindItem(U"FileMenu")->Enabled());

    canUndo = true;
    bar->EnableMenuItems();
    EXPECT_TRUE(bar->FindItem(U"EditUndo")->Enabled());

    windowOpen = false; // its event no longer runs; Undo has no automatic enabling
    // Undo was enabled after the previous pass, so this shows the pass itself turns it off again
    // when no event enables it.
    bar->EnableMenuItems();
    EXPECT_FALSE(bar->FindItem(U"EditUndo")->Enabled());
}

// Hiding reaches the QAction. Appending puts the item's QAction into the menu's QMenu. Removing
// index 0 shifts the rest down and clears the removed item's parent, which leaves only index 0
// valid.
TEST_F(MenuDispatch, HiddenItemsStayHiddenAndRemovedItemsLeaveTheMenu) {
    const auto window = bar->FindItem(U"WindowMenu");
    window->setVisible(false);
    EXPECT_FALSE(window->Visible());
    EXPECT_FALSE(window->qtAction()->isVisible());

    auto entry = MakeItem(U"", U"Untitled000");
    window->Append(entry);
    window->Append(MakeItem(U"", U"Untitled001"));
    EXPECT_EQ(window->qtMenu()->actions().size(), 2);
    window->Remove(0);
    EXPECT_EQ(window->Count(), 1);
    EXPECT_EQ(window->Item(0)->Text(), U"Untitled001");
    EXPECT_EQ(window->qtMenu()->actions().size(), 1);
    EXPECT_EQ(entry->Parent(), nullptr);
    EXPECT_THROW((void)window->Item(1), OutOfBoundsException);
    EXPECT_THROW(window->Remove(-1), OutOfBoundsException);
    EXPECT_THROW(window->Append(nullptr), NilObjectException);
}

// KeyboardShortcut returns the text exactly as set, while the QAction gets the mapped sequence.
// For example, "Cmd+Shift+=" and "Cmd++" both become Ctrl and Plus.
TEST(MenuShortcut, FrameworkTextMapsCommandToCtrlOptionToAltAndControlToMeta) {
    struct Case {
        const char32_t* text;
        QKeySequence keys;
    };
    const Case cases[] = {
        {U"Cmd+N", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {U"Cmd+Shift+Z", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        // Shift and a symbol key arrive as the symbol Shift types with it.
        {U"Cmd+Shift+=", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
        {U"Cmd+Shift+/", QKeySequence(Qt::CTRL | Qt::Key_Question)},
        {U"Shift+Option+,", QKeySequence(Qt::ALT | Qt::Key_Less)},
        {U"Control+/", QKeySequence(Qt::META | Qt::Key_Slash)},
        {U"Option+Cmd+F5", QKeySequence(Qt::ALT | Qt::CTRL | Qt::Key_F5)},
        {U"Cmd++", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
        {U"", QKeySequence()},
    };
    for (const Case& c : cases) {
        MenuItem item;
        item.setKeyboardShortcut(c.text);
        EXPECT_EQ(item.qtAction()->shortcut(), c.keys) << ToUtf8(c.text);
        EXPECT_EQ(item.KeyboardShortcut(), c.text);
    }
}

// The window must be exposed and active before a key reaches it. Otherwise the Ctrl+Z below would
// have no window to go to.
TEST_F(MenuDispatch, AShortcutInAWindowChoosesTheItemAfterTheMenusAreBroughtUpToDate) {
    QMainWindow main;
    main.setMenuBar(bar->CreateQMenuBar());
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.activateWindow();

    // Undo is disabled until the window's enabling event runs, which happens before the
    // shortcut is looked up.
    window.AddMenuHandler(U"EditUndo", [this] {
        calls.push_back("undo");
        return true;
    });
    window.EnableMenuItems = [this] { bar->FindItem(U"EditUndo")->setEnabled(true); };
    // Undo is disabled by hand here, so the shortcut can only work if the enabling pass runs first
    // and the window's event turns Undo back on.
    bar->FindItem(U"EditUndo")->setEnabled(false);
    QTest::keyClick(&main, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(calls, (std::vector<std::string>{"undo"}));

    // A menu appended later appears in the window's bar too.
    bar->Append(MakeItem(U"HelpMenu", U"Help"));
    // The three actions are File, Window and the newly appended Help.
    EXPECT_EQ(main.menuBar()->actions().size(), 3);
}

// No handler chain is set, so the Quit item falls back to closing the windows and ending the event
// loop.
TEST(QuitMenuItemTest, WithoutAHandlerItClosesTheWindowsAndQuits) {
    auto bar = std::make_shared<MenuBar>();
    auto file = std::make_shared<MenuItem>(U"File");
    bar->Append(file);
    auto quit = std::make_shared<QuitMenuItem>(U"&Quit");
    quit->setName(U"FileQuit");
    file->Append(quit);

    QMainWindow window;
    window.show();
    QEventLoop loop;
    QTimer::singleShot(0, [&] { quit->Trigger(); });
    QTimer::singleShot(5000, &loop, [&] { loop.exit(99); }); // only if quitting failed
    // Quitting ends the loop with 0. The five-second timer exits with 99 instead, so a failed quit
    // fails the test rather than hanging it.
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_FALSE(window.isVisible());

    // Quitting leaves Qt's quit flag set, which would end every later modal loop at once; one
    // pass of the application's own loop clears it.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// The handler returns true on its first call, so Trigger reports the command taken. The window
// stays shown because nothing quits.
TEST(QuitMenuItemTest, AHandlerThatTakesTheCommandKeepsTheApplicationRunning) {
    auto bar = std::make_shared<MenuBar>();
    auto file = std::make_shared<MenuItem>(U"File");
    bar->Append(file);
    auto quit = std::make_shared<QuitMenuItem>(U"&Quit");
    quit->setName(U"FileQuit");
    file->Append(quit);
    MenuHandlers app;
    int asked = 0;
    app.AddMenuHandler(U"FileQuit", [&] { return ++asked > 0; });
    bar->setHandlerChain([&] { return std::vector<const MenuHandlers*>{&app}; });
    QMainWindow window;
    window.show();
    EXPECT_TRUE(quit->Trigger());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.isVisible());
}

TEST(MenuBarMnemonics, EachTitleOfTheBarShowsALetterOfItsOwnAndKeepsItsText) {
    struct Case {
        std::vector<const char32_t*> titles;
        std::vector<const char*> shown; /// the titles' Qt text, "&" before the mnemonic
    };
    const Case cases[] = {
        {{U"File", U"Edit", U"Window"}, {"&File", "&Edit", "&Window"}},
        // A first letter already taken gives way to the title's next free letter.
        {{U"File", U"Format", U"Fold"}, {"&File", "F&ormat", "Fo&ld"}},
        {{U"Find", U"find"}, {"&Find", "f&ind"}},
        // A title that marks its own letter keeps it, and no other title takes that letter.
        {{U"Table", U"&Tools"}, {"T&able", "&Tools"}},
        // "&&" is a literal "&"; a title without letters, or no title, gets none.
        {{U"R&&D", U"Run", U"", U"-?-"}, {"&R&&D", "R&un", "", "-?-"}},
    };
    for (const Case& c : cases) {
        // A fresh bar is made for each case, so letters taken in one case do not block letters in
        // the next.
        const auto bar = std::make_shared<MenuBar>();
        std::vector<std::shared_ptr<MenuItem>> menus;
        for (const char32_t* title : c.titles) {
            menus.push_back(std::make_shared<MenuItem>(title));
            bar->Append(menus.back());
        }
        // Both the QAction text and the QMenu title carry the "&", while Text keeps the caption
        // without it.
        for (std::size_t i = 0; i < menus.size(); ++i) {
            EXPECT_EQ(menus[i]->qtAction()->text().toStdString(), c.shown[i]);
            EXPECT_EQ(menus[i]->qtMenu()->title().toStdString(), c.shown[i]);
            EXPECT_EQ(menus[i]->Text(), c.titles[i]);
        }
    }
}

// Renaming File to Datei frees the letter F, so Format takes &F again. A menu removed from the bar
// loses its mnemonic, and an item appended inside a menu never gets one.
TEST(MenuBarMnemonics, ARenamedOrRemovedTitleChoosesAgain) {
    const auto bar = std::make_shared<MenuBar>();
    const auto file = std::make_shared<MenuItem>(U"File");
    const auto format = std::make_shared<MenuItem>(U"Format");
    bar->Append(file);
    bar->Append(format);
    ASSERT_EQ(format->qtAction()->text().toStdString(), "F&ormat");
    file->setText(U"Datei");
    EXPECT_EQ(file->qtAction()->text().toStdString(), "&Datei");
    EXPECT_EQ(format->qtAction()->text().toStdString(), "&Format");
    bar->Remove(0);
    EXPECT_EQ(file->qtAction()->text().toStdString(), "Datei") << "off the bar, the caption as it was set";
    // Items inside a menu show their captions as set.
    const auto item = std::make_shared<MenuItem>(U"Fold");
    format->Append(item);
    EXPECT_EQ(item->qtAction()->text().toStdString(), "Fold");
}
