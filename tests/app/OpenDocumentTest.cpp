// OpenDocumentTest.cpp — opening files into new windows: the text in one kind of line break,
// the file's name as the title, and every file that cannot be opened refused with its reason.
#include "AppFixture.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// After the base setup, each test starts the application as shipped with no window open.
class OpenDocument : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        StartShipped();
    }
};
} // namespace

// CR LF, lone LF and lone CR each become a single CR, which turns the four lines into four
// CR-ended lines. The opened text counts as unchanged and cannot be undone, and mWndID counts the
// one window.
TEST_F(OpenDocument, AFileOpensInANewWindowTitledWithItsNameWithEveryBreakACarriageReturn) {
    const FolderItemPtr file = File(U"mixed.txt", "WAIT(1)\r\nMOVE(2)\nPOWER\rSOUND\r\n");
    EditWin* w = app->DoOpenEditWin(file);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Title(), U"mixed.txt");
    EXPECT_EQ(w->TestField()->Text(), U"WAIT(1)\rMOVE(2)\rPOWER\rSOUND\r");
    EXPECT_FALSE(w->TestField()->IsDirty());
    EXPECT_FALSE(w->TestField()->CanUndo());
    EXPECT_EQ(w->mFile, nullptr); // the first Save asks for a name
    EXPECT_EQ(w->ButtonEnableDisableTimer()->Mode(), Timer::kModeSingle);
    EXPECT_EQ(app->mWndID, 1);
    EXPECT_TRUE(messages.empty());
}

// An empty file is not refused. It opens as a window with empty text.
TEST_F(OpenDocument, AnEmptyFileOpensAsAnEmptyDocument) {
    EditWin* w = app->DoOpenEditWin(File(U"empty.txt", ""));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TestField()->Text(), U"");
}

TEST_F(OpenDocument, ShiftJISWrittenByTheEditorReopensAsJapanese) {
    EditWin* w = app->DoOpenEditWin(File(U"jp.txt", "; \x83\x7A\x81\x5B\x83\x80\r"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TestField()->Text(), U"; ホーム\r");
}

// A responder that returns a null item counts as cancelling, so Open answers False, no window
// opens and mWndID stays 0. The filter handed to the responder is checked as passed.
TEST_F(OpenDocument, TheOpenDialogChoosesTheFileAndCancellingChangesNothing) {
    const FolderItemPtr file = File(U"chosen.txt", "WAIT(1)\r");
    String filterAsked;
    setOpenFolderItemResponder([&](StringView filter) {
        filterAsked = String(filter);
        return FolderItemPtr();
    });
    EXPECT_FALSE(MenuBar::Current()->FindItem(U"FileOpenFile")->Trigger()); // Open answers False
    EXPECT_EQ(filterAsked, U"????");
    EXPECT_EQ(Window::WindowCount(), 0);
    EXPECT_EQ(app->mWndID, 0);

    setOpenFolderItemResponder([&](StringView) { return file; });
    MenuBar::Current()->FindItem(U"FileOpenFile")->Trigger();
    ASSERT_EQ(Window::WindowCount(), 1);
    EXPECT_EQ(Window::WindowAt(0)->Title(), U"chosen.txt");
}

// Handing over the root folder opens no window and shows no message.
TEST_F(OpenDocument, AFolderHandedOverOpensNothing) {
    app->Event_OpenDocument(root);
    EXPECT_EQ(Window::WindowCount(), 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(app->mWndID, 0);
}

// make builds the unopenable item under the test's root. reason is the text the refusal must show
// after the colon.
struct Unopenable {
    const char* name;
    std::function<FolderItemPtr(const FolderItemPtr& root)> make;
    const char32_t* reason;
};

// For each case there must be exactly one message naming the file and the reason, no window, and
// no change to mWndID.
TEST_F(OpenDocument, AFileThatCannotBeOpenedIsRefusedWithItsNameAndTheReason) {
    const Unopenable cases[] = {
        {"missing", [](const FolderItemPtr& r) { return r->Child(U"gone.txt"); }, U"it does not exist"},
        {"a device", [](const FolderItemPtr&) { return FolderItem::FromPath(U"/dev/zero"); },
         U"it is not a regular file"},
        {"a pipe",
         [](const FolderItemPtr& r) {
             const FolderItemPtr fifo = r->Child(U"pipe.txt");
             EXPECT_EQ(mkfifo(ToUtf8(fifo->NativePath()).c_str(), 0600), 0);
             return fifo;
         },
         U"it is not a regular file"},
        {"larger than 512 MB",
         [](const FolderItemPtr& r) {
             const FolderItemPtr big = r->Child(U"huge.txt");
             big->SaveBytes("");
             // resize_file makes the file one byte over the limit without writing its bytes.
             std::filesystem::resize_file(ToUtf8(big->NativePath()), App::kMaxDocumentBytes + 1); // sparse
             return big;
         },
         U"it is larger than 512 MB"},
    };
    for (const Unopenable& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        const FolderItemPtr file = c.make(root);
        EXPECT_EQ(app->DoOpenEditWin(file), nullptr);
        EXPECT_EQ(messages, std::vector<String>{U"The document \"" + file->Name() +
                                                U"\" could not be opened: " + c.reason + U"."});
        EXPECT_EQ(Window::WindowCount(), 0);
        EXPECT_EQ(app->mWndID, 0);
    }
}

// chmod 0 removes every permission. Only the start of the message is checked, because the reason
// after it comes from the system.
TEST_F(OpenDocument, AnUnreadableFileIsRefusedWithTheSystemsReason) {
    if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    const FolderItemPtr file = File(U"secret.txt", "WAIT(1)\r");
    chmod(ToUtf8(file->NativePath()).c_str(), 0);
    EXPECT_EQ(app->DoOpenEditWin(file), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(U"The document \"secret.txt\" could not be opened: ", 0), 0u);
}
