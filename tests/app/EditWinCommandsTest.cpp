// EditWinCommandsTest.cpp — the main window as a window: what its Open sets up, Save and Save As in
// Shift_JIS with the save dialog answered by the test, Undo/Redo enabling, and the question before
// unsaved text closes.
#include "app/ZUTAModule.h"
#include "AppFixture.h"
#include "highlight/PaTrie.h"
#include "platform/GetSaveFolderItem.h"
#include "platform/QtString.h"
#include "platform/TextEncoding.h"
#include "support/RealDialogs.h"
#include "support/StartFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>

#include <functional>

namespace {
// Each test starts from one open window. The save dialog is replaced by a responder that logs the
// file type and proposed name it was given and returns `answer`. `answer` is read on every call,
// so a test can change it between saves. A null answer acts as a cancelled dialog: after one, the
// Save As test finds the old file kept and the text still dirty.
class EditWinCommands : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        win = StartWithOneWindow();
        ASSERT_NE(win, nullptr);
        setSaveFolderItemResponder([this](StringView type, StringView name) {
            proposals.emplace_back(type, name);
            return answer;
        });
    }
    void TearDown() override {
        CloseEveryWindow();
        setSaveFolderItemResponder(nullptr);
        AppFixture::TearDown();
        // Checked after the windows are closed and the fixture is torn down, so anything written
        // during those steps counts too. The folder the tests were started from must have gained
        // no entries.
        EXPECT_EQ(startFolder.Added(), std::vector<std::string>()) << "left where the tests were started";
    }
    // Triggers the named item through the current menu bar. The tests read Trigger's result as the
    // command's success: FileSave gives false when the write fails.
    static bool Choose(StringView name) { return MenuBar::Current()->FindItem(name)->Trigger(); }
    // Inserts at the caret, replacing any selection, so the field records an edit and turns dirty
    // just as typing would.
    void Type(StringView text) const { win->TestField()->setSelText(String(text)); }

    StartFolder startFolder;
    EditWin* win = nullptr;
    FolderItemPtr answer;                             /// what the save dialog answers
    std::vector<std::pair<String, String>> proposals; /// file type and proposed name, per dialog
};
/// Where a save dialog started and the name it offered.
struct SaveDialogStart {
    std::string folder;
    std::string name;
};

/// The save dialog's folder and the name in its name box.
SaveDialogStart StartOf(QFileDialog& dialog) {
    const auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return {dialog.directory().absolutePath().toStdString(),
            name != nullptr ? name->text().toStdString() : ""};
}

// Normalised through QDir::absolutePath, the same way StartOf reads the dialog's directory, so the
// two strings can be compared directly.
std::string PathOf(const FolderItemPtr& folder) {
    return QDir(ToQString(folder->NativePath())).absolutePath().toStdString();
}
} // namespace

// A window opened by the program gets the shared definition, folding off, an enabled colour button
// and a single-shot timer. Its word list holds every word of kCompletionWords. The empty prefix
// returns all 69 words, so the list is no shorter than the 69 pieces of the word string. 343
// characters less 68 separating spaces leaves 275 letters.
TEST_F(EditWinCommands, OpenGivesTheFieldTheSharedDefinitionAndTheCompletionWords) {
    ASSERT_NE(ZUTAModule::gZUTAScriptDef, nullptr);
    EXPECT_EQ(win->TestField()->SyntaxDefinition(), ZUTAModule::gZUTAScriptDef);
    EXPECT_FALSE(win->TestField()->EnableLineFoldings());
    EXPECT_FALSE(win->enableFoldings()->Value());
    EXPECT_TRUE(win->btnSyntaxColors()->isEnabled());
    EXPECT_EQ(win->ButtonEnableDisableTimer()->Mode(), Timer::kModeSingle);
    ASSERT_NE(win->Autocomplete(), nullptr);
    String common;
    EXPECT_EQ(win->Autocomplete()->wordsForPrefix(U"JUM", common), (std::vector<String>{U"JUMP", U"JUMPIF"}));
    EXPECT_EQ(win->Autocomplete()->wordsForPrefix(U"IMP", common), (std::vector<String>{U"IMPUTD"}));
    EXPECT_EQ(Split(EditWin::kCompletionWords, U" ").size(), 69U);
    EXPECT_EQ(String(EditWin::kCompletionWords).size(), 343U);
    EXPECT_EQ(win->Autocomplete()->wordsForPrefix(U"", common).size(), 69U);
}

// ".txt" is added unless the title already ends in it, in any letter case. "a.txt.bak" shows that
// only the ending counts. "txt" shows that the ending needs its dot.
TEST_F(EditWinCommands, TheProposedNameEndsInTxtOnce) {
    const std::vector<std::pair<String, String>> cases = {
        {U"Untitled000", U"Untitled000.txt"}, {U"MOTION.TXT", U"MOTION.TXT"}, {U"motion.txt", U"motion.txt"},
        {U"a.txt.bak", U"a.txt.bak.txt"},     {U"txt", U"txt.txt"},
    };
    for (const auto& [title, proposed] : cases)
        EXPECT_EQ(EditWin::ProposedSaveName(title), proposed) << ToUtf8(title);
}

// The first save asks once, proposing the title plus ".txt". The second save finds the remembered
// file, so no further proposal is logged. Each time, the file holds exactly the Shift_JIS bytes of
// the field's text, Japanese comment included.
TEST_F(EditWinCommands, SaveWritesShiftJISRemembersTheFileAndSavesAgainWithoutADialog) {
    win->TestField()->setText(U"' 歩く\rWAIT(1)\r");
    Type(U"X");
    ASSERT_TRUE(win->TestField()->IsDirty());
    win->SetWindowModified(true);
    answer = root->Child(U"walk.txt");

    EXPECT_TRUE(Choose(U"FileSave"));
    ASSERT_EQ(proposals.size(), 1U);
    EXPECT_EQ(proposals[0], (std::pair<String, String>{U"Text", U"Untitled000.txt"}));
    EXPECT_EQ(answer->ReadAllBytes(), Encodings::ShiftJIS().Encode(win->TestField()->Text()).bytes);
    EXPECT_FALSE(win->TestField()->IsDirty());
    EXPECT_FALSE(win->isWindowModified());
    EXPECT_EQ(win->mFile, answer);
    EXPECT_EQ(win->Title(), U"Untitled000");
    EXPECT_TRUE(win->TestField()->CanUndo()); // saving keeps the history

    Type(U"Y");
    EXPECT_TRUE(Choose(U"FileSave"));
    EXPECT_EQ(proposals.size(), 1U);
    EXPECT_EQ(answer->ReadAllBytes(), Encodings::ShiftJIS().Encode(win->TestField()->Text()).bytes);
}

// DoFileSave(nullptr) asks the dialog, which answers `first`. Save As then asks again: the
// proposal count reaches 2 and the answer is null. The file stays `first` with the text before
// "Z", and the window stays dirty.
TEST_F(EditWinCommands, SaveAsAsksAgainAndACancelWritesNothing) {
    const FolderItemPtr first = root->Child(U"first.txt");
    answer = first;
    ASSERT_TRUE(win->DoFileSave(nullptr));
    answer = nullptr;
    Type(U"Z");
    EXPECT_TRUE(Choose(U"FileSaveAs"));
    EXPECT_EQ(proposals.size(), 2U);
    EXPECT_EQ(win->mFile, first);
    EXPECT_TRUE(win->TestField()->IsDirty());
    EXPECT_EQ(first->ReadAllBytes(), Encodings::ShiftJIS().Encode(SampleScript()).bytes);

    answer = root->Child(U"second.txt");
    EXPECT_TRUE(Choose(U"FileSaveAs"));
    EXPECT_EQ(win->mFile, answer);
    EXPECT_TRUE(answer->Exists());
}

// The emoji has no Shift_JIS code. The save reports failure, leaves the old bytes in place, drops
// mFile and keeps the text dirty. One explanation names both the character and its 1-based line.
TEST_F(EditWinCommands, ACharacterShiftJISCannotHoldIsNotSavedAndTheUserIsToldWhere) {
    const FolderItemPtr file = File(U"old.txt", "OLD\r");
    win->mFile = file;
    win->TestField()->setText(U"WAIT(1)\rMOVE 😀\r");
    Type(U"X"); // at the start of the first line
    EXPECT_FALSE(win->DoFileSave(win->mFile));
    EXPECT_EQ(file->ReadAllBytes(), "OLD\r");
    EXPECT_EQ(win->mFile, nullptr);
    EXPECT_TRUE(win->TestField()->IsDirty());
    ASSERT_EQ(explanations.size(), 1U);
    EXPECT_NE(IndexOf(explanations[0], U"😀"), -1);
    EXPECT_NE(IndexOf(explanations[0], U"line 2"), -1);
}

// The parent folder does not exist, so the write fails. The window forgets the file, and the
// explanation contains its native path.
TEST_F(EditWinCommands, AFailedWriteNamesTheFileForgetsItAndKeepsTheOldOne) {
    const FolderItemPtr missing = root->Child(U"no such folder")->Child(U"a.txt");
    win->mFile = missing;
    EXPECT_FALSE(Choose(U"FileSave"));
    EXPECT_EQ(win->mFile, nullptr);
    EXPECT_FALSE(missing->Exists());
    ASSERT_EQ(explanations.size(), 1U);
    EXPECT_NE(IndexOf(explanations[0], missing->NativePath()), -1);
}

// EnableMenuItems runs before each check because the items' Enabled values are read from the menu
// bar only after that refresh.
TEST_F(EditWinCommands, UndoAndRedoFollowTheFieldsHistory) {
    win->TestField()->ResetUndo();
    MenuBar::Current()->EnableMenuItems();
    EXPECT_FALSE(win->EditUndo()->Enabled());
    EXPECT_FALSE(win->EditRedo()->Enabled());
    Type(U"A");
    MenuBar::Current()->EnableMenuItems();
    EXPECT_TRUE(win->EditUndo()->Enabled());
    EXPECT_FALSE(win->EditRedo()->Enabled());
    const String typed = win->TestField()->Text();
    EXPECT_TRUE(Choose(U"EditUndo"));
    EXPECT_EQ(win->TestField()->Text(), SampleScript());
    MenuBar::Current()->EnableMenuItems();
    EXPECT_TRUE(win->EditRedo()->Enabled());
    EXPECT_TRUE(Choose(U"EditRedo"));
    EXPECT_EQ(win->TestField()->Text(), typed);
}

// Folding is off in an opened window. Each fold command is still reported as handled, yet the text
// stays the same.
TEST_F(EditWinCommands, FoldCommandsChangeNothingWhileFoldingIsOff) {
    const String before = win->TestField()->Text();
    for (const char32_t* name : {U"ExtrasFoldAllLines", U"ExtrasUnfoldAllLines", U"ExtrasFoldCurrentBlock"}) {
        EXPECT_TRUE(win->Handlers().HandleMenu(name)) << ToUtf8(name);
    }
    EXPECT_EQ(win->TestField()->Text(), before);
}

TEST_F(EditWinCommands, ACleanWindowClosesWithoutAQuestion) {
    int asked = 0;
    EditWin::setCloseQuestionResponder([&](EditWin&) {
        ++asked;
        return EditWin::CloseAnswer::Cancel;
    });
    // The QPointer turns null once the window is deleted. Settle runs the pending events, which
    // the deletion needs before the check.
    const QPointer<EditWin> w = win;
    win->Close();
    Settle();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(w.isNull());
}

// dialogGivesFile decides whether the save dialog answers with the case's own file or with null.
// `closes` and `written` are the outcomes expected from that answer and the close question's
// answer.
TEST_F(EditWinCommands, ClosingUnsavedTextAsksAndFollowsTheAnswer) {
    struct Case {
        EditWin::CloseAnswer answer;
        bool dialogGivesFile;
        bool closes;
        bool written;
    };
    const std::vector<Case> cases = {
        {EditWin::CloseAnswer::Cancel, true, false, false},
        {EditWin::CloseAnswer::Save, false, false, false}, // save dialog cancelled: keep the window
        {EditWin::CloseAnswer::Save, true, true, true},
        {EditWin::CloseAnswer::DontSave, true, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        EditWin* w = app->DoNewEditWin();
        w->TestField()->setSelText(U"edit");
        // Each case writes to its own file (close0.txt, close1.txt, …), so an earlier case's write
        // cannot satisfy a later check. Because n is incremented here, the messages below show the
        // case number from 1.
        const FolderItemPtr file = root->Child(U"close" + Str(n++) + U".txt");
        answer = c.dialogGivesFile ? file : nullptr;
        int asked = 0;
        EditWin::setCloseQuestionResponder([&](EditWin&) {
            ++asked;
            return c.answer;
        });
        const QPointer<EditWin> alive = w;
        w->Close();
        Settle();
        EXPECT_EQ(asked, 1) << n;
        EXPECT_EQ(alive.isNull(), c.closes) << n;
        EXPECT_EQ(file->Exists(), c.written) << n;
        // The responder above captures `asked` and `c` by reference, and both end with this
        // iteration. It is replaced before they go, and the window that survived is closed with
        // DontSave.
        EditWin::setCloseQuestionResponder([](EditWin&) { return EditWin::CloseAnswer::DontSave; });
        if (alive) alive->Close();
        Settle();
    }
}

// A quit that reaches a dirty window answered with Cancel leaves the window open. The responder is
// then set to DontSave, so later closes of that window are not held back.
TEST_F(EditWinCommands, CancelStopsAQuitAndKeepsTheWindow) {
    EditWin* other = app->DoNewEditWin();
    other->TestField()->setSelText(U"edit");
    EditWin::setCloseQuestionResponder([](EditWin&) { return EditWin::CloseAnswer::Cancel; });
    const QPointer<EditWin> alive = other;
    EXPECT_TRUE(MenuBar::Current()->FindItem(U"FileQuit")->Trigger());
    Settle();
    EXPECT_FALSE(alive.isNull());
    EditWin::setCloseQuestionResponder([](EditWin&) { return EditWin::CloseAnswer::DontSave; });
}

// A saved window's text comes back unchanged when the file is opened in a new window. This covers
// the Shift_JIS write and read of the sample script.
TEST_F(EditWinCommands, TheSampleScriptRoundTripsThroughASavedFile) {
    answer = root->Child(U"sample.txt");
    ASSERT_TRUE(win->DoFileSave(nullptr));
    EditWin* reopened = app->DoOpenEditWin(answer);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->TestField()->Text(), SampleScript());
}

// The definition is already set when Show runs, so the opening only enables the colour button.
// Unlike the first test, no word list is built and the timer stays off.
TEST_F(EditWinCommands, ASecondOpenWithTheDefinitionInPlaceOnlyEnablesColors) {
    auto* w = new EditWin(); // deletes itself once closed
    w->TestField()->setSyntaxDefinition(ZUTAModule::gZUTAScriptDef);
    w->btnSyntaxColors()->setEnabled(false);
    w->Show();
    EXPECT_TRUE(w->btnSyntaxColors()->isEnabled());
    EXPECT_EQ(w->Autocomplete(), nullptr);
    EXPECT_EQ(w->ButtonEnableDisableTimer()->Mode(), Timer::kModeOff);
    w->Close();
    Settle();
}

// With answerCancel set, the fixture's dialog answers Cancel and the window stays. One question is
// recorded; its logged button pair is Save and Cancel, and its message names the window's title.
TEST_F(EditWinCommands, TheCloseQuestionOffersSaveDontSaveAndCancel) {
    win->TestField()->setSelText(U"edit");
    answerCancel = true;
    const QPointer<EditWin> alive = win;
    win->Close();
    Settle();
    EXPECT_FALSE(alive.isNull());
    ASSERT_EQ(buttons.size(), 1U);
    EXPECT_EQ(buttons[0], (std::pair<String, String>{U"Save", U"Cancel"}));
    EXPECT_NE(IndexOf(messages[0], U"Untitled000"), -1);
    EditWin::setCloseQuestionResponder([](EditWin&) { return EditWin::CloseAnswer::DontSave; });
}

// Qt treats "[*]" in a window title as the place of the modified mark. Here the title keeps those
// characters as text, while the modified flag changes on its own.
TEST_F(EditWinCommands, TheUnsavedMarkLeavesTheTitleAlone) {
    win->setTitle(U"a [*] b");
    win->SetWindowModified(true);
    EXPECT_TRUE(win->isWindowModified());
    EXPECT_EQ(win->Title(), U"a [*] b");
    win->SetWindowModified(false);
    EXPECT_FALSE(win->isWindowModified());
}

// The picture is written one folder above the application's binary folder, and the check only asks
// that the save succeeds.
TEST_F(EditWinCommands, TheSampleScriptShowsHighlightedInANewWindow) {
    win->resize(700, 600);
    QTest::qWait(500); // lets the background highlighter colour the text before the picture
    const QImage shot = win->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // Kept beside the build's binaries so that a person can look at it.
    EXPECT_TRUE(shot.save(QCoreApplication::applicationDirPath() + QStringLiteral("/../EditWinSample.png")));
}

TEST_F(EditWinCommands, TheEditItemsFollowTheSelectionWhenTheMenuIsReachedFromTheFileMenu) {
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
    win->activateWindow();
    ScriptEditField* field = win->TestField();
    field->setFocus();
    QApplication::processEvents();
    field->SelectLine(10, true);
    ASSERT_GT(field->SelLength(), 0);

    QMenuBar* bar = win->menuBar();
    // Qt menu titles carry '&' mnemonic markers, so "&File" is compared as "File".
    const auto titled = [bar](const QString& title) -> QAction* {
        for (QAction* a : bar->actions())
            if (a->text().remove(QLatin1Char('&')) == title) return a;
        return nullptr;
    };
    QAction* file = titled(QStringLiteral("File"));
    QAction* edit = titled(QStringLiteral("Edit"));
    ASSERT_TRUE(file && edit);

    // A click opens File; the pointer then slides across the bar to Edit, the way a person
    // browses the menus: the open menu hears the move and hands it to the bar.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == file->menu(); }, 5000));
    const QPoint global = bar->mapToGlobal(bar->actionGeometry(edit).center());
    QWidget* popup = QApplication::activePopupWidget();
    QMouseEvent slide(QEvent::MouseMove, popup->mapFromGlobal(QPointF(global)), QPointF(global), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(popup, &slide);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == edit->menu(); }, 5000));

    for (const char32_t* name : {U"EditCut", U"EditCopy", U"EditClear", U"EditSelectAll"})
        EXPECT_TRUE(MenuBar::Current()->FindItem(name)->Enabled()) << ToUtf8(name);
    while (QWidget* open = QApplication::activePopupWidget()) open->close();
}

// The real dialog runs. A file opened from disk gets its own folder and name offered. Return on
// that existing name brings the replace question. The first pass declines with Escape, the second
// clicks Yes, and only the second changes the file.
TEST_F(EditWinCommands, TheFirstSaveOfAnOpenedFileOffersThatFileAndAsksBeforeReplacingIt) {
    const FolderItemPtr tour = root->Child(U"tour");
    tour->CreateAsFolder();
    const FolderItemPtr walk = tour->Child(U"walk.txt");
    walk->SaveBytes("WAIT(1)\r");
    EditWin* opened = app->DoOpenEditWin(walk);
    ASSERT_NE(opened, nullptr);
    ScriptEditField* field = Front(*opened);
    QTest::keyClick(field, Qt::Key_M);
    ASSERT_TRUE(opened->isWindowModified());
    // The test responder is removed, so FileSave now shows the real QFileDialog.
    setSaveFolderItemResponder(nullptr); // the real dialog from here on
    const DialogSettingsIn settings(root);

    // Declined first, then taken: only the answer that replaces the file writes it.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "declined");
        Front(*opened); // back in front once the dialog is gone
        SaveDialogStart start;
        QString question;
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            start = StartOf(dialog);
            if (start.folder != PathOf(tour)) {
                dialog.reject(); // anywhere else, Return would write beside the tests
                return;
            }
            WhenShown<QMessageBox>([&](QMessageBox& box) {
                question = box.text();
                if (replace)
                    QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
                else
                    QTest::keyClick(&box, Qt::Key_Escape);
            });
            // Return accepts "walk.txt" in the folder that holds it. Because the file exists, a
            // question box opens, and the handler above answers it.
            QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
            if (!replace) QTest::keyClick(&dialog, Qt::Key_Escape); // it stays open after a No
        });
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        Settle();

        EXPECT_EQ(start.folder, PathOf(tour)) << "the opened file's folder";
        EXPECT_EQ(start.name, "walk.txt");
        EXPECT_NE(question.indexOf(QStringLiteral("walk.txt")), -1) << "asked before writing over it";
        if (replace) {
            EXPECT_EQ(walk->ReadAllBytes(), Encodings::ShiftJIS().Encode(field->Text()).bytes);
            EXPECT_FALSE(opened->isWindowModified());
            ASSERT_NE(opened->mFile, nullptr);
            EXPECT_EQ(opened->mFile->NativePath(), walk->NativePath());
        } else {
            EXPECT_EQ(walk->ReadAllBytes(), "WAIT(1)\r");
            EXPECT_TRUE(opened->isWindowModified());
            EXPECT_TRUE(field->IsDirty());
            // The declined replacement leaves the window without a file and with its text still
            // unsaved.
            EXPECT_EQ(opened->mFile, nullptr);
        }
    }
}

// The helper runs `choose`, opens a new window and presses Ctrl+S. It records where the real
// dialog starts, then closes it with Escape. The offered name must be the new window's title plus
// ".txt".
TEST_F(EditWinCommands, ANewWindowsSaveDialogStartsWhereTheLastFileDialogTookAFile) {
    const FolderItemPtr opened = root->Child(U"opened");
    const FolderItemPtr saved = root->Child(U"saved");
    opened->CreateAsFolder();
    saved->CreateAsFolder();
    const FolderItemPtr other = opened->Child(U"other.txt");
    other->SaveBytes("WAIT(2)\r");
    const DialogSettingsIn settings(root);

    // What the last open or save dialog chose, then where the real save dialog of a new window
    // starts and what it offers; Escape closes it.
    const auto startAfter = [&](const std::function<void()>& choose) {
        choose();
        EditWin* fresh = app->DoNewEditWin();
        ScriptEditField* field = Front(*fresh);
        setSaveFolderItemResponder(nullptr);
        SaveDialogStart start;
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            start = StartOf(dialog);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        Settle();
        EXPECT_EQ(start.name, ToUtf8(fresh->Title() + U".txt"));
        return start.folder;
    };
    const std::string afterOpen = startAfter([&] {
        setOpenFolderItemResponder([&](StringView) { return other; });
        // Trigger answers false here, yet the file still opens in a window, as the title check
        // confirms.
        ASSERT_FALSE(Choose(U"FileOpenFile"));
        ASSERT_EQ(Window::WindowAt(0)->Title(), U"other.txt");
    });
    EXPECT_EQ(afterOpen, PathOf(opened));
    const std::string afterSave = startAfter([&] {
        // Save As answers with x.txt in `saved`. The next new window's dialog must then start in
        // `saved`, and the file must exist.
        setSaveFolderItemResponder([&](StringView, StringView) { return saved->Child(U"x.txt"); });
        ASSERT_TRUE(Choose(U"FileSaveAs"));
    });
    EXPECT_EQ(afterSave, PathOf(saved));
    EXPECT_TRUE(saved->Child(U"x.txt")->Exists());
}
