// KeysAfterDialogTest.cpp — once a dialog opened over a window closes, however it was answered, the
// letters the user types next land in that window, not in another window of the program beside
// it nor nowhere. Every dialog is the real one, answered at the keyboard as a person answers it.
#include "platform/GetOpenFolderItem.h"
#include "platform/GetSaveFolderItem.h"
#include "platform/MessageDialog.h"
#include "platform/OpenPrinterDialog.h"
#include "platform/PrinterSetup.h"
#include "platform/SelectColor.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "support/RealDialogs.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

/// A shown window with a text field in it, as a document window has.
struct TypingWindow {
    explicit TypingWindow(QPoint place) : window(std::make_unique<Window>()) {
        // Closing the window must not delete it, because the unique_ptr already owns it and would
        // delete it a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->setSize(400, 300);
        window->setLeft(place.x());
        window->setTop(place.y());
        // A raw pointer is kept so that each case can give the field the focus, empty it and read
        // what was typed into it.
        field = new TextField();
        window->AddControl(U"field", field, QRect(10, 10, 300, 24), Window::Locks{});
        window->Show();
    }
    std::unique_ptr<Window> window;
    TextField* field = nullptr;
};

/// Puts `path` into the file dialog's name box and presses Return there. Put, not typed: typing
/// opens the box's completion list, which takes the Return when it shows in time.
void TakeFile(QFileDialog& dialog, const QString& path) {
    // ASSERT_NE ends only this helper when the name box is missing, so the case goes on and fails
    // later at its own checks.
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
    // Return is pressed in the name box itself, where the dialog takes it as accepting the name.
    QTest::keyClick(name, Qt::Key_Return);
}

} // namespace

TEST(KeysAfterDialog, TheNextLettersLandInTheWindowTheDialogWasOpenedOver) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const FolderItemPtr here = FolderItem::FromPath(FromQString(folder.path()));
    const DialogSettingsIn settings(here);
    const FolderItemPtr existing = here->Child(U"walk.txt");
    // Gives the save case a file to replace and the open case a file to take.
    existing->SaveBytes("WAIT(1)\r");
    const QString existingPath = ToQString(existing->NativePath());

    TypingWindow opener(QPoint(40, 30));
    // The second window is the decoy: its field must still be empty after every case.
    TypingWindow other(QPoint(500, 300));

    struct Case {
        const char* dialog;
        std::function<void(QObject& scope)> openAndAnswer;
    };
    // Each case arranges its answer before the call that opens the dialog, since that call returns
    // only after the dialog has been answered.
    const Case cases[] = {
        {"the save dialog, cancelled",
         [&](QObject& scope) {
             WhenShown<QFileDialog>([](QFileDialog& d) { PressIn(d, Qt::Key_Escape); }, &scope);
             EXPECT_EQ(GetSaveFolderItem(U"Text", U"new.txt", here), nullptr);
         }},
        {"the save dialog, its replace question answered Yes",
         [&](QObject& scope) {
             WhenShown<QFileDialog>(
                 [&](QFileDialog& d) {
                     // The replace question is arranged inside the file dialog's answer, before
                     // TakeFile presses Return, because Return on an existing name is what raises
                     // that question.
                     WhenShown<QMessageBox>(
                         [](QMessageBox& box) {
                             QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
                         },
                         &scope);
                     TakeFile(d, existingPath);
                 },
                 &scope);
             const FolderItemPtr chosen = GetSaveFolderItem(U"Text", U"walk.txt", here);
             ASSERT_NE(chosen, nullptr);
             // The returned path is the existing file's own path, so answering Yes kept the name
             // that was typed.
             EXPECT_EQ(chosen->NativePath(), existing->NativePath());
         }},
        {"the open dialog, a file taken",
         [&](QObject& scope) {
             WhenShown<QFileDialog>([&](QFileDialog& d) { TakeFile(d, existingPath); }, &scope);
             EXPECT_NE(GetOpenFolderItem(U"????"), nullptr);
         }},
        {"the print dialog, cancelled",
         [&](QObject& scope) {
             WhenShown<QPrintDialog>([](QPrintDialog& d) { PressIn(d, Qt::Key_Escape); }, &scope);
             PrinterSetup setup;
             EXPECT_EQ(OpenPrinterDialog(setup), nullptr);
         }},
        {"the page setup dialog, confirmed",
         [&](QObject& scope) {
             // This dialog is watched for as a plain QDialog; Return confirms it, so
             // PageSetupDialog returns true.
             WhenShown<QDialog>([](QDialog& d) { PressIn(d, Qt::Key_Return); }, &scope);
             PrinterSetup setup;
             EXPECT_TRUE(setup.PageSetupDialog());
         }},
        {"the colour chooser, cancelled",
         [&](QObject& scope) {
             WhenShown<QColorDialog>([](QColorDialog& d) { PressIn(d, Qt::Key_Escape); }, &scope);
             Color c(0x336699);
             EXPECT_FALSE(SelectColor(c, U"Text colour"));
         }},
        {"a message box about the window",
         [&](QObject& scope) {
             WhenShown<QMessageBox>([](QMessageBox& box) { PressIn(box, Qt::Key_Return); }, &scope);
             MessageDialog box;
             box.setMessage(U"Done.");
             // Return presses the action button, and ShowModalWithin reports that button as the
             // answer.
             EXPECT_EQ(box.ShowModalWithin(opener.window.get()), box.ActionButton());
         }},
        {"a modal window, closed",
         [&](QObject& scope) {
             auto* modal = new Window();
             // Closing the widget that shows is what ends ShowModal, so the case can move on.
             WhenShown<QWidget>([](QWidget& w) { w.close(); }, &scope);
             modal->ShowModal();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Every round starts in the same state: the opener is shown and active, its field has the
        // focus, and both fields are empty, so letters left by an earlier case cannot decide this
        // one.
        opener.window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(opener.window.get()));
        opener.field->setFocus();
        opener.field->setText(U"");
        other.field->setText(U"");
        {
            // The scope is passed to each WhenShown and is destroyed at the closing brace, before
            // the letter is typed.
            QObject scope;
            c.openAndAnswer(scope);
        }
        // Waits up to ten seconds for any widget to hold the keyboard; with none, the case fails
        // and the typing is skipped, since there is nothing to type into.
        if (!QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 10000)) {
            ADD_FAILURE() << "no window has the keyboard";
            continue;
        }
        // The letter goes to whichever widget holds the focus, so the checks below show where the
        // focus went instead of forcing it.
        QTest::keyClicks(QApplication::focusWidget(), "q");
        EXPECT_EQ(opener.field->Text(), U"q");
        EXPECT_EQ(other.field->Text(), U"");
    }
}
