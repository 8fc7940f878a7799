// ChangedOnDiskTest.cpp — a save onto the file a window last read or wrote asks first when
// something else wrote that file since: another window of the same file, or another program;
// whether the file was the window's own, picked in the save dialog or in Save As. Saves are made as
// a person makes them, with Ctrl+S typed into the window's field.
#include "AppFixture.h"
#include "platform/GetSaveFolderItem.h"
#include "platform/QtString.h"
#include "platform/TextEncoding.h"
#include "support/RealDialogs.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace {

const String kChangedQuestion = U"\"walk.txt\" has changed on disk since this window opened or saved it.";

/// How a save picks the file it writes.
enum class Chosen { Remembered, SaveDialog, SaveAs };

const char* NameOf(Chosen chosen) {
    switch (chosen) {
    case Chosen::Remembered:
        return "the remembered file";
    case Chosen::SaveDialog:
        return "the save dialog";
    case Chosen::SaveAs:
        return "Save As";
    }
    return "";
}

class ChangedOnDisk : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_NE(StartWithOneWindow(), nullptr);
        walk = File(U"walk.txt", "WAIT(1)\r");
        // A window's first save asks for its file; the answer is walk.txt unless a test says.
        saveAnswer = walk;
        setSaveFolderItemResponder([this](StringView, StringView) {
            ++saveDialogs;
            return saveAnswer;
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

    /// Types `line` and Return into `w` in front.
    static void TypeLine(EditWin& w, const char* line) {
        ScriptEditField* field = Front(w);
        QTest::keyClicks(field, line);
        QTest::keyClick(field, Qt::Key_Return);
    }

    /// Types `line` and Return into `w` in front, then Ctrl+S.
    static void TypeAndSave(EditWin& w, const char* line) {
        TypeLine(w, line);
        QTest::keyClick(w.TestField(), Qt::Key_S, Qt::ControlModifier);
        Settle();
    }

    /// Saves `w` in front: Ctrl+S, which asks in the save dialog when the window remembers no
    /// file, or File > Save As.
    static void Save(EditWin& w, Chosen chosen) {
        ScriptEditField* field = Front(w);
        if (chosen == Chosen::SaveAs) {
            EXPECT_TRUE(MenuBar::Current()->FindItem(U"FileSaveAs")->Trigger());
        } else {
            EXPECT_EQ(w.mFile != nullptr, chosen == Chosen::Remembered);
            QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        }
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
    FolderItemPtr saveAnswer; /// what the save dialog answers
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

TEST_F(ChangedOnDisk, EverySaveOntoTheFileTheWindowReadOrWroteAsksWhenItChangedHoweverItWasChosen) {
    const std::string elsewhere = "WAIT(1)\rMOVE(9) ;another program\r";
    const FolderItemPtr other = File(U"other.txt", "WAIT(2) ;other file\r");
    const auto nothing = [](EditWin&) {};
    const auto anotherProgramWrites = [&](EditWin&) { WriteFromElsewhere(elsewhere); };
    struct Case {
        const char* change;
        bool saved;                            /// the window wrote the file before; else it read it only
        std::function<void(EditWin&)> changes; /// what comes to pass after that
        std::vector<Chosen> targets;
        bool asks;
    };
    const Case cases[] = {
        {"both windows read it before either saved; the other saved through the dialog",
         false,
         [this](EditWin&) {
             EditWin& first = OpenWalk();
             TypeAndSave(first, "MOVE(2) ;other window");
             EXPECT_TRUE(messages.empty()) << "the first save asked";
             EXPECT_EQ(walk->ReadAllBytes(), BytesOf(first));
         },
         {Chosen::SaveDialog, Chosen::SaveAs},
         true},
        {"another program wrote it after the window read it",
         false,
         anotherProgramWrites,
         {Chosen::SaveDialog, Chosen::SaveAs},
         true},
        {"another program wrote it after the window wrote it",
         true,
         anotherProgramWrites,
         {Chosen::Remembered, Chosen::SaveAs},
         true},
        {"a refused save made the window forget the file; then another program wrote it",
         true,
         [&](EditWin& w) {
             TypeLine(w, "MOVE(3) ;");
             QTest::sendKeyEvent(QTest::Click, w.TestField(), Qt::Key_Eacute, QStringLiteral("\u00E9"),
                                 Qt::NoModifier);
             QTest::keyClick(w.TestField(), Qt::Key_S, Qt::ControlModifier);
             Settle();
             EXPECT_EQ(messages, std::vector<String>{U"The document could not be saved."});
             EXPECT_EQ(w.mFile, nullptr);
             WriteFromElsewhere(elsewhere);
             QTest::keyClick(w.TestField(), Qt::Key_Backspace);
         },
         {Chosen::SaveDialog},
         true},
        {"nothing changed it since the window read it",
         false,
         nothing,
         {Chosen::SaveDialog, Chosen::SaveAs},
         false},
        {"nothing changed it since the window wrote it",
         true,
         nothing,
         {Chosen::Remembered, Chosen::SaveAs},
         false},
        {"it is gone",
         false,
         [this](EditWin&) { EXPECT_TRUE(walk->Delete()); },
         {Chosen::SaveDialog, Chosen::SaveAs},
         false},
        {"another program wrote another file, which the window saves onto",
         false,
         [&](EditWin&) {
             other->SaveBytes("WAIT(3) ;other file, again\r");
             saveAnswer = other;
         },
         {Chosen::SaveDialog, Chosen::SaveAs},
         false},
    };
    for (const Case& c : cases) {
        for (const Chosen chosen : c.targets) {
            SCOPED_TRACE(std::string(c.change) + ", saved through " + NameOf(chosen));
            CloseEveryWindow();
            walk->SaveBytes("WAIT(1)\r");
            saveAnswer = walk;
            saveDialogs = 0;
            messages.clear();
            EditWin& w = c.saved ? OpenedAndSaved() : OpenWalk();
            c.changes(w);
            TypeLine(w, "MOVE(3)");
            const FolderItemPtr target = saveAnswer;
            const std::string before = target->Exists() ? target->ReadAllBytes() : std::string();
            const FolderItemPtr remembered = w.mFile;
            messages.clear();

            answerCancel = true;
            Save(w, chosen);
            if (c.asks) {
                EXPECT_EQ(messages, std::vector<String>{kChangedQuestion});
                EXPECT_EQ(target->ReadAllBytes(), before) << "Cancel wrote the file";
                EXPECT_TRUE(w.isWindowModified());
                EXPECT_EQ(w.mFile, remembered);

                // Asked again, and written on Save Anyway.
                answerCancel = false;
                Save(w, chosen);
                EXPECT_EQ(messages, (std::vector<String>{kChangedQuestion, kChangedQuestion}));
            } else {
                EXPECT_TRUE(messages.empty()) << "asked: " << (messages.empty() ? "" : ToUtf8(messages[0]));
            }
            EXPECT_EQ(target->ReadAllBytes(), BytesOf(w));
            EXPECT_FALSE(w.isWindowModified());
            ASSERT_NE(w.mFile, nullptr);
            EXPECT_EQ(w.mFile->NativePath(), target->NativePath());
            answerCancel = false;
        }
    }
}

TEST_F(ChangedOnDisk, ReturnAndEscapeInTheRealQuestionAnswerCancel) {
    EditWin& w = OpenedAndSaved();
    const std::string elsewhere = "WAIT(1)\rMOVE(9) ;another program\r";
    WriteFromElsewhere(elsewhere);
    TypeLine(w, "MOVE(3)");
    MessageDialog::setResponder(nullptr); // the real box from here on

    struct Answer {
        const char* what;
        std::function<void(QMessageBox&)> give;
        bool writes;
    };
    const auto key = [](Qt::Key k) { return [k](QMessageBox& box) { PressIn(box, k); }; };
    const Answer answers[] = {
        {"Return", key(Qt::Key_Return), false},
        {"Escape", key(Qt::Key_Escape), false},
        {"a click on Save Anyway",
         [](QMessageBox& box) {
             for (QAbstractButton* button : box.buttons())
                 if (button->text() == QStringLiteral("Save Anyway"))
                     QTest::mouseClick(button, Qt::LeftButton);
         },
         true},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.what);
        QString asked;
        QObject answering;
        WhenShown<QMessageBox>(
            [&](QMessageBox& box) {
                asked = box.text();
                answer.give(box);
            },
            &answering);
        QTest::keyClick(Front(w), Qt::Key_S, Qt::ControlModifier);
        Settle();
        EXPECT_EQ(FromQString(asked), kChangedQuestion);
        EXPECT_EQ(walk->ReadAllBytes(), answer.writes ? BytesOf(w) : elsewhere);
        EXPECT_EQ(w.isWindowModified(), !answer.writes);
    }
}

// The real save dialog, answered at the keyboard: Return takes the proposed walk.txt, and its own
// question about replacing the file comes first. Only a file that changed asks again. After both,
// the next letter typed lands in the window that saved, not in the start-up window beside it.
TEST_F(ChangedOnDisk, TheSaveDialogsOwnQuestionComesFirstAndTheKeysStayWithTheWindow) {
    setSaveFolderItemResponder(nullptr);
    MessageDialog::setResponder(nullptr);
    const DialogSettingsIn settings(root);
    const std::string elsewhere = "WAIT(1)\rMOVE(9) ;another program\r";
    ASSERT_EQ(Window::WindowCount(), 1);
    const QPointer<EditWin> startUp = dynamic_cast<EditWin*>(Window::WindowAt(0));
    ASSERT_FALSE(startUp.isNull());
    const String startUpText = startUp->TestField()->Text();

    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed on disk" : "unchanged");
        walk->SaveBytes("WAIT(1)\r");
        EditWin& w = OpenWalk();
        if (changed) WriteFromElsewhere(elsewhere);
        TypeLine(w, "MOVE(3)");

        std::vector<QString> asked;
        QObject answering;
        WhenShown<QFileDialog>(
            [&](QFileDialog& dialog) {
                WhenShown<QMessageBox>(
                    [&](QMessageBox& replace) {
                        asked.push_back(replace.text());
                        if (changed) {
                            WhenShown<QMessageBox>(
                                [&](QMessageBox& question) {
                                    asked.push_back(question.text());
                                    PressIn(question, Qt::Key_Return);
                                },
                                &answering);
                        }
                        QTest::mouseClick(replace.button(QMessageBox::Yes), Qt::LeftButton);
                    },
                    &answering);
                QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
            },
            &answering);
        QTest::keyClick(w.TestField(), Qt::Key_S, Qt::ControlModifier);
        Settle();

        ASSERT_EQ(asked.size(), changed ? 2U : 1U);
        EXPECT_NE(asked[0].indexOf(QStringLiteral("already exists")), -1) << asked[0].toStdString();
        if (changed) {
            EXPECT_EQ(FromQString(asked[1]), kChangedQuestion);
        }
        EXPECT_EQ(walk->ReadAllBytes(), changed ? elsewhere : BytesOf(w));
        EXPECT_EQ(w.isWindowModified(), changed);

        const String text = w.TestField()->Text();
        const auto caret = static_cast<std::size_t>(w.TestField()->SelStart());
        const String expected = text.substr(0, caret) + U"q" + text.substr(caret);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 10000))
            << "no window has the keyboard";
        QTest::keyClicks(QApplication::focusWidget(), "q");
        EXPECT_EQ(w.TestField()->Text(), expected);
        ASSERT_FALSE(startUp.isNull());
        EXPECT_EQ(startUp->TestField()->Text(), startUpText);
    }
}
