// ChangedOnDiskTest.cpp — a save to the file a window remembers asks first when something else
// wrote that file since the window read or wrote it: another window of the same file, or another
// program. Saves are made as a person makes them, with Ctrl+S typed into the window's field.
#include "AppFixture.h"
#include "platform/GetSaveFolderItem.h"
#include "platform/QtString.h"
#include "platform/TextEncoding.h"

#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace {

const String kChangedQuestion = U"\"walk.txt\" has changed on disk since this window opened or saved it.";

class ChangedOnDisk : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_NE(StartWithOneWindow(), nullptr);
        walk = File(U"walk.txt", "WAIT(1)\r");
        // A window's first save asks for its file; the answer is always walk.txt.
        setSaveFolderItemResponder([this](StringView, StringView) {
            ++saveDialogs;
            return walk;
        });
        setOpenFolderItemResponder([this](StringView) { return walk; });
    }
    void TearDown() override {
        CloseEveryWindow();
        setSaveFolderItemResponder(nullptr);
        AppFixture::TearDown();
    }

    /// A new window of walk.txt, opened through File > Open.
    static EditWin& OpenWalk() {
        EXPECT_FALSE(MenuBar::Current()->FindItem(U"FileOpenFile")->Trigger());
        auto* w = dynamic_cast<EditWin*>(Window::WindowAt(0));
        EXPECT_NE(w, nullptr);
        EXPECT_EQ(w->Title(), U"walk.txt");
        return *w;
    }

    /// Types `line` and Return into `w` in front, then Ctrl+S.
    static void TypeAndSave(EditWin& w, const char* line) {
        ScriptEditField* field = Front(w);
        QTest::keyClicks(field, line);
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        Settle();
    }

    /// The window opened from walk.txt and saved to it once, with a line typed each time.
    EditWin& OpenedAndSaved() {
        EditWin& w = OpenWalk();
        TypeAndSave(w, "MOVE(1)");
        EXPECT_EQ(saveDialogs, 1);
        EXPECT_EQ(walk->ReadAllBytes(), BytesOf(w));
        return w;
    }

    /// Writes walk.txt in place, as another program might.
    void WriteFromElsewhere(const std::string& bytes) const {
        QFile file(ToQString(walk->NativePath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
                  static_cast<qint64>(bytes.size()));
    }

    static std::string BytesOf(const EditWin& w) {
        return Encodings::ShiftJIS().Encode(w.TestField()->Text()).bytes;
    }

    FolderItemPtr walk;
    int saveDialogs = 0;
};

} // namespace

TEST_F(ChangedOnDisk, ASaveOverWhatAnotherWriterSavedAsksAndFollowsTheAnswer) {
    struct Writer {
        const char* name;
        std::function<std::string()> write; /// writes walk.txt; the bytes it left
        int saveDialogs;                    /// in all, with the window's own first
    };
    const Writer writers[] = {
        {"another window of the file",
         [] {
             EditWin& other = OpenWalk();
             TypeAndSave(other, "MOVE(2) ;other window");
             return BytesOf(other);
         },
         2},
        {"another program",
         [this] {
             const std::string bytes = "WAIT(1)\rMOVE(9) ;another program\r";
             WriteFromElsewhere(bytes);
             return bytes;
         },
         1},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        walk->SaveBytes("WAIT(1)\r");
        messages.clear();
        explanations.clear();
        buttons.clear();
        saveDialogs = 0;

        // Nothing else wrote the file: the second save writes at once.
        EditWin& w = OpenedAndSaved();
        TypeAndSave(w, "MOVE(3)");
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(saveDialogs, 1);
        EXPECT_EQ(walk->ReadAllBytes(), BytesOf(w));

        const std::string written = writer.write();
        ASSERT_NE(written, BytesOf(w));

        // Cancel writes nothing and leaves the window as it was.
        answerCancel = true;
        TypeAndSave(w, "MOVE(4)");
        EXPECT_EQ(walk->ReadAllBytes(), written);
        EXPECT_TRUE(w.isWindowModified());
        EXPECT_TRUE(w.TestField()->IsDirty());
        ASSERT_NE(w.mFile, nullptr);
        EXPECT_EQ(w.mFile->NativePath(), walk->NativePath());
        ASSERT_EQ(messages.size(), 1U);
        EXPECT_EQ(messages[0], kChangedQuestion);
        EXPECT_EQ(explanations[0], U"Saving will replace what is on disk with this window's text.");
        EXPECT_EQ(buttons[0], (std::pair<String, String>{U"Save Anyway", U"Cancel"}));

        // The next save asks again; Save Anyway writes the window's text.
        answerCancel = false;
        QTest::keyClick(w.TestField(), Qt::Key_S, Qt::ControlModifier);
        Settle();
        EXPECT_EQ(messages.size(), 2U);
        EXPECT_EQ(walk->ReadAllBytes(), BytesOf(w));
        EXPECT_FALSE(w.isWindowModified());

        // And the save after that asks nothing.
        TypeAndSave(w, "MOVE(5)");
        EXPECT_EQ(messages.size(), 2U);
        EXPECT_EQ(walk->ReadAllBytes(), BytesOf(w));
        EXPECT_EQ(saveDialogs, writer.saveDialogs);
    }
}

TEST_F(ChangedOnDisk, AFileThatIsGoneIsWrittenWithoutAQuestion) {
    EditWin& w = OpenedAndSaved();
    ASSERT_TRUE(walk->Delete());
    TypeAndSave(w, "MOVE(2)");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(walk->ReadAllBytes(), BytesOf(w));
    EXPECT_FALSE(w.isWindowModified());
}

TEST_F(ChangedOnDisk, CancelAtTheQuestionOfASaveForAQuitKeepsTheProgramAndTheFile) {
    EditWin& w = OpenedAndSaved();
    const std::string elsewhere = "WAIT(1)\rMOVE(9) ;another program\r";
    WriteFromElsewhere(elsewhere);
    ScriptEditField* field = Front(w);
    QTest::keyClicks(field, "MOVE(3)");

    // Save in the question about the unsaved text, Cancel in the one about the changed file.
    MessageDialog::setResponder([this](const MessageDialog& d) {
        messages.push_back(d.Message());
        return IndexOf(d.Message(), U"Do you want to save") == 0 ? d.ActionButton() : d.CancelButton();
    });
    const QPointer<EditWin> alive = &w;
    // Typed within an event loop of its own: a quit that went through would end that loop
    // rather than the test program.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        QTest::keyClick(field, Qt::Key_Q, Qt::ControlModifier);
        loop.quit();
    });
    loop.exec();
    Settle();

    EXPECT_EQ(messages,
              (std::vector<String>{U"Do you want to save the changes to \"walk.txt\"?", kChangedQuestion}));
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isWindowModified());
    EXPECT_EQ(walk->ReadAllBytes(), elsewhere);
}
