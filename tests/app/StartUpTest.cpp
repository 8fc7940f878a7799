// StartUpTest.cpp — the application's start: the definition installed before the first window,
// and a failed install told once, with no window and nothing run after it.
#include "AppFixture.h"

#include "app/ZUTAModule.h"

#include <QTimer>

#include <filesystem>

// The start writes the shipped text byte for byte into the settings file under the preferences
// folder and loads it into the shared definition. It then opens one window, titled Untitled000,
// that holds the sample script with the caret at 0 and no unsaved change. It adds one Window menu
// entry and shows no message and no beep.
TEST_F(AppFixture, StartingInstallsTheDefinitionAndOpensUntitled000WithTheSampleScript) {
    StartShipped();
    ASSERT_TRUE(app->Event_Open());

    const FolderItemPtr settings =
        preferences->Child(U"Vastel Utilities")->Child(U"KELMIRAN")->Child(U"KLEditor.xml");
    EXPECT_EQ(settings->ReadAllBytes(), shipped->Child(U"ZUTAScript.txt")->ReadAllBytes());
    EXPECT_NE(ZUTAModule::gZUTAScriptDef, nullptr);

    ASSERT_EQ(Window::WindowCount(), 1);
    auto* w = dynamic_cast<EditWin*>(Window::WindowAt(0));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Title(), U"Untitled000");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->TestField()->Text(), SampleScript());
    EXPECT_EQ(w->TestField()->LineCount(), 364); // 363 lines, each ended, and the empty last
    EXPECT_EQ(w->TestField()->CaretPos(), 0);
    EXPECT_FALSE(w->TestField()->IsDirty());
    EXPECT_EQ(WindowMenuCaptions(), std::vector<String>{U"Untitled000"});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(BeepCount(), 0);
}

// One way the start can fail: whether the shipped text is present, whether a plain file occupies
// the settings folder's path, and the single message expected.
struct StartFailure {
    const char* name;
    bool shipDefinition;
    bool blockSettingsFolder;
    const char32_t* message;
};

// Without shipped text an empty settings file is written and fails to load, which is a read error.
// With the text present but the folder path blocked, the folder cannot be made, which is an init
// error.
const StartFailure kStartFailures[] = {
    {"definition missing", false, false, U"Read error defines..."},
    {"settings folder blocked by a file", true, true, U"Init error defines..."},
};

TEST_F(AppFixture, AFailedInstallBeepsOnceSaysSoAndOpensNoWindow) {
    for (const StartFailure& c : kStartFailures) {
        SCOPED_TRACE(c.name);
        // Messages, beeps, the loaded definition and the cached shipped text are all reset here.
        // Without this, the second case would still see the first case's state, since the shipped
        // text is read once and kept until the resource items are released.
        messages.clear();
        ResetBeepCount();
        ZUTAModule::Release();
        ReleaseResourceItems();
        resources->Child(U"ZUTAScript.txt")->Delete();
        // The whole settings folder goes, so each case starts with neither the folder nor a
        // settings file.
        std::filesystem::remove_all(ToUtf8(preferences->Child(U"Vastel Utilities")->NativePath()));
        if (c.shipDefinition) Ship(U"ZUTAScript.txt");
        if (c.blockSettingsFolder) preferences->Child(U"Vastel Utilities")->SaveBytes("in the way");
        // A fresh application for each case; it is destroyed at the end of the loop body before
        // the next case builds its own.
        app = std::make_unique<TestApp>();

        EXPECT_FALSE(app->Event_Open());
        EXPECT_EQ(BeepCount(), 1);
        EXPECT_EQ(messages, std::vector<String>{c.message});
        EXPECT_EQ(Window::WindowCount(), 0);
        EXPECT_TRUE(WindowMenuCaptions().empty());
        app.reset();
    }
}

// A start that fails ends Run with a non-zero status before the document is opened.
TEST_F(AppFixture, AFailedStartEndsTheRunWithANonZeroStatusAndOpensNoDocument) {
    app = std::make_unique<TestApp>(); // no definition shipped
    const FolderItemPtr document = File(U"motion.txt", "MOVE(1)\r");
    EXPECT_NE(app->Run({document}), 0);
    EXPECT_EQ(messages, std::vector<String>{U"Read error defines..."});
    EXPECT_EQ(Window::WindowCount(), 0);
    // The untitled-window counter stays at 0, so no window was numbered.
    EXPECT_EQ(app->mWndID, 0);
}

// In a successful Run the first window comes before the command-line documents in the Window menu;
// the folder argument adds no entry.
TEST_F(AppFixture, ARunOpensTheFirstWindowAndThenTheDocumentsNamedOnTheCommandLine) {
    StartShipped();
    const FolderItemPtr document = File(U"motion.txt", "MOVE(1)\r");
    // Queued once the loop runs, so behind the start and the documents.
    QTimer::singleShot(0, [] { QTimer::singleShot(0, [] { QCoreApplication::exit(0); }); });
    EXPECT_EQ(app->Run({root, document}), 0); // the folder opens nothing
    EXPECT_EQ(WindowMenuCaptions(), (std::vector<String>{U"Untitled000", U"motion.txt"}));
}

// The menus are refreshed first, so the check covers their state after enabling: the two hidden
// menus stay hidden while the File menu shows.
TEST_F(AppFixture, TheHiddenMenusStayHidden) {
    StartShipped();
    ASSERT_TRUE(app->Event_Open());
    MenuBar::Current()->EnableMenuItems();
    EXPECT_FALSE(ExtrasMenu()->Visible());
    EXPECT_FALSE(MiscMenu()->Visible());
    EXPECT_TRUE(MenuBar::Current()->FindItem(U"FileMenu")->Visible());
}
