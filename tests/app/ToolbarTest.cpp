// ToolbarTest.cpp — the main window's toolbar: its items with their captions and pictures, a click
// on each button running its command on the window's field, and the buttons' enabling half a
// second after a change, from the field's state and the clipboard.
#include "OpenWindowFixture.h"

#include "app/ResourceItems.h"
#include "app/TestToolbar.h"
#include "platform/Clipboard.h"
#include "platform/GetSaveFolderItem.h"
#include "platform/Picture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QToolButton>

namespace {
// Builds on the fixture's open window `win` and its field `field`, with helpers that click toolbar
// buttons and read their enabled states.
class MainToolbar : public OpenWindowFixture {
protected:
    // The save responder is cleared before the window goes, so a responder that captured a test's
    // locals by reference is never called after that test has returned.
    void TearDown() override {
        setSaveFolderItemResponder(nullptr);
        OpenWindowFixture::TearDown();
    }

    /// Clicks the button as a person does.
    void Click(const std::shared_ptr<ToolButton>& item) const {
        // The toolbar maps the item's action to the QToolButton it made for it. The ASSERT returns
        // only from Click, not from the test.
        auto* button = qobject_cast<QToolButton*>(win->ttb()->widgetForAction(item->qtAction()));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    /// Waits for the toolbar's timer to fire, as it does half a second after it was armed.
    void WaitForTheTimer() const {
        Timer* timer = win->ButtonEnableDisableTimer();
        // Polls for up to 5000 ms until the single-shot timer reports it is off, which it does
        // once it has fired.
        ASSERT_TRUE(QTest::qWaitFor([timer] { return timer->Mode() == Timer::kModeOff; }, 5000));
    }

    /// The enabled state of every item, in toolbar order.
    [[nodiscard]] std::vector<bool> EnabledStates() const {
        std::vector<bool> states;
        // Separators count as items, so the main toolbar yields ten states.
        for (int i = 0; i < win->ttb()->Count(); ++i) states.push_back(win->ttb()->Item(i)->Enabled());
        return states;
    }

    /// Selects `length` characters at `offset` as the keyboard would, so the field reports it.
    void Select(int offset, int length) const {
        // The start is set before the length, which is measured from it.
        field->setSelStart(offset);
        field->setSelLength(length);
    }
};

// The caption each separator item carries, as the caption list below expects.
constexpr const char32_t* kSeparator = U"名称未設定";
} // namespace

// Every item has an empty help tag, and separators have no icon. The seven buttons each show the
// picture loaded from the matching resource.
TEST_F(MainToolbar, HoldsSaveRedoUndoCutCopyPasteAndFindWithTheirCaptionsAndPictures) {
    TestToolbar* bar = win->ttb();
    std::vector<String> captions;
    for (int i = 0; i < bar->Count(); ++i) {
        const auto item = bar->Item(i);
        captions.push_back(item->Caption());
        EXPECT_EQ(item->HelpTag(), U"");
        if (item->Style() == ToolButton::kStyleSeparator) {
            EXPECT_EQ(item->Icon(), nullptr);
        }
    }
    EXPECT_EQ(captions, (std::vector<String>{U"Save", kSeparator, U"Redo", U"Undo", kSeparator, U"Cut",
                                             U"Copy", U"Paste", kSeparator, U"Find"}));
    const std::vector<std::pair<std::shared_ptr<ToolButton>, std::shared_ptr<Picture>>> pictures = {
        {bar->SaveItem, SaveFileBtn()}, {bar->RedoItem, RedoBtn()}, {bar->UndoItem, UndoBtn()},
        {bar->CutItem, CutBtn()},       {bar->CopyItem, CopyBtn()}, {bar->PasteItem, PasteBtn()},
        {bar->FindItem, SearchBtn()},
    };
    for (const auto& [item, picture] : pictures) {
        ASSERT_NE(picture, nullptr);
        // The item's name is streamed so that a failure says which button it concerns.
        EXPECT_EQ(item->Icon(), picture) << ToUtf8(item->Name());
    }
}

// The clipboard holds text before the window exists, so after the timer Paste is the only edit
// button left on.
TEST_F(MainToolbar, EveryItemIsEnabledAtFirstAndHalfASecondAfterAChangeFromTheFieldAndTheClipboard) {
    QGuiApplication::clipboard()->setText(QStringLiteral("WAIT(1)"));
    EditWin* w = app->DoNewEditWin();
    win = w;
    field = w->TestField();
    EXPECT_EQ(EnabledStates(), std::vector<bool>(10, true));
    EXPECT_EQ(w->ButtonEnableDisableTimer()->Mode(), Timer::kModeSingle);

    // In a fresh window there is nothing to save, redo or undo, and no selection to cut or copy.
    // Paste stays on because the clipboard holds text, and Find and the separators stay on.
    WaitForTheTimer();
    //                                  Save   |     Redo   Undo   |     Cut    Copy   Paste |     Find
    EXPECT_EQ(EnabledStates(),
              (std::vector<bool>{false, true, false, false, true, false, false, true, true, true}));

    // Replacing the first four characters with the same text still makes one undoable edit and an
    // unsaved change. The selection is made again afterwards so that Cut and Copy have something
    // to act on.
    Select(0, 4);
    field->setSelText(U"WAIT");
    Select(0, 4);
    // The edit armed the timer again.
    EXPECT_EQ(w->ButtonEnableDisableTimer()->Mode(), Timer::kModeSingle);
    auto* image = new QMimeData();
    image->setImageData(QImage(4, 4, QImage::Format_RGB32));
    // An image-only clipboard turns Paste off; the clipboard takes the MIME data over.
    QGuiApplication::clipboard()->setMimeData(image);
    WaitForTheTimer();
    EXPECT_EQ(EnabledStates(),
              (std::vector<bool>{true, true, false, true, true, true, true, false, true, true}));

    // Undoing the one edit returns the field to its unchanged state, so Save and Undo go off and
    // Redo comes on.
    field->Undo();
    WaitForTheTimer();
    EXPECT_TRUE(w->ttb()->RedoItem->Enabled());
    EXPECT_FALSE(w->ttb()->UndoItem->Enabled());
    EXPECT_FALSE(w->ttb()->SaveItem->Enabled());
}

// Focus sits in the go-to box, yet each button still acts on the script field. The save responder
// records each name it is offered and always answers with `saved`.
TEST_F(MainToolbar, EachButtonActsOnTheFieldWhileTheFocusIsInTheGoToBox) {
    FolderItemPtr saved = root->Child(U"saved.txt");
    std::vector<String> proposed;
    setSaveFolderItemResponder([&](StringView, StringView name) {
        proposed.emplace_back(name);
        return saved;
    });
    field->setText(U"MOVE(1)\rWAIT(2)");
    win->EditField2()->setFocus();
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), win->EditField2());
    TestToolbar* bar = win->ttb();

    Select(0, 4);
    Click(bar->CopyItem);
    EXPECT_EQ(Clipboard().Text(), U"MOVE");
    // "MOVE(1)\r" is eight characters long, so offset 8 selects "WAIT".
    Select(8, 4);
    Click(bar->CutItem);
    EXPECT_EQ(field->Text(), U"MOVE(1)\r(2)");
    EXPECT_EQ(Clipboard().Text(), U"WAIT");
    // Both pastes go in at the caret the cut left behind, giving "WAITWAIT(2)". The Undo that
    // follows removes only the second paste.
    Click(bar->PasteItem);
    Click(bar->PasteItem);
    EXPECT_EQ(field->Text(), U"MOVE(1)\rWAITWAIT(2)");
    Click(bar->UndoItem);
    EXPECT_EQ(field->Text(), U"MOVE(1)\rWAIT(2)");
    Click(bar->RedoItem);
    EXPECT_EQ(field->Text(), U"MOVE(1)\rWAITWAIT(2)");

    // The first save offers the window's title plus ".txt", writes the field's text and keeps the
    // chosen file in mFile.
    Click(bar->SaveItem);
    EXPECT_EQ(proposed, (std::vector<String>{U"Untitled000.txt"}));
    EXPECT_EQ(saved->ReadAllBytes(), "MOVE(1)\rWAITWAIT(2)");
    EXPECT_EQ(win->mFile, saved);
    Click(bar->SaveItem); // the remembered file, without asking
    EXPECT_EQ(proposed.size(), 1U);

    // The clicks left the focus in the go-to box. Find opens the find window as the frontmost
    // window, which is index 0.
    EXPECT_EQ(QApplication::focusWidget(), win->EditField2());
    Click(bar->FindItem);
    ASSERT_NE(FindWindow::CurrentWindow(), nullptr);
    EXPECT_EQ(Window::WindowAt(0), FindWindow::CurrentWindow());
}

// Pasting from an image-only clipboard leaves both the text and the selection alone. Cutting an
// empty selection adds no undo step and does not mark the window unsaved.
TEST_F(MainToolbar, CutOfNothingAndPasteOfNoTextLeaveTheTextAlone) {
    field->setText(U"MOVE(1)");
    Select(0, 4);
    auto* image = new QMimeData();
    image->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(image);
    Click(win->ttb()->PasteItem);
    EXPECT_EQ(field->Text(), U"MOVE(1)");
    EXPECT_EQ(field->SelLength(), 4);

    Select(2, 0);
    Click(win->ttb()->CutItem);
    EXPECT_EQ(field->Text(), U"MOVE(1)");
    EXPECT_FALSE(field->CanUndo());
    EXPECT_FALSE(win->isWindowModified());
}
