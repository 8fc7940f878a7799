// CompletionTest.cpp — completion in a main window as a person uses it, with real key events:
// the popup opens at the caret with the window's words, takes a word, passes typed letters on to
// the document, and Tab stays a tab wherever completion has nothing to do, also in a window
// whose opening stopped before it filled its word list.
#include "AppFixture.h"

#include "platform/Keyboard.h"
#include "platform/Listbox.h"
#include "text/MessageCenter.h"
#include "windows/SuggestionWindow.h"

#include <QApplication>
#include <QPointer>

namespace {

class MainWindowCompletion : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Keyboard::SetTestModifiers(Qt::NoModifier);
        StartShipped();
    }
    void TearDown() override {
        CloseEveryWindow();
        Keyboard::SetTestModifiers(std::nullopt);
        AppFixture::TearDown();
    }
    /// The window's field, emptied, shown and focused.
    ScriptEditField* Focus(EditWin* window) {
        ScriptEditField* target = window->TestField();
        target->setText(U"");
        window->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        target->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([target] { return QApplication::focusWidget() == target; }));
        return target;
    }
    /// The first window, opened as the program opens it.
    ScriptEditField* OpenFirstWindow() {
        EXPECT_TRUE(app->Event_Open());
        win = dynamic_cast<EditWin*>(Window::WindowAt(0));
        return win ? Focus(win) : nullptr;
    }
    [[nodiscard]] static SuggestionWindow* OpenPopup() {
        return dynamic_cast<SuggestionWindow*>(QApplication::activePopupWidget());
    }
    /// Types `typed` into the first window's field and presses Tab; the popup that opened, or nil.
    SuggestionWindow* TypeAndTab(const char* typed) {
        field = OpenFirstWindow();
        if (field == nullptr) return nullptr;
        Type(field, typed);
        QTest::keyClick(field, Qt::Key_Tab);
        SuggestionWindow* popup = OpenPopup();
        if (popup != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(popup));
        }
        return popup;
    }
    /// True once `popup` has closed (and perhaps been deleted) by itself. It closes on a timer of
    /// its own, which a loaded machine may fire late: the wait allows far more than that.
    [[nodiscard]] static bool ClosesSoon(SuggestionWindow* popup) {
        const QPointer<SuggestionWindow> watched = popup;
        return QTest::qWaitFor([watched] { return watched.isNull() || !watched->isVisible(); }, 10000);
    }
    static void Type(QWidget* target, const char* text) { QTest::keyClicks(target, QString::fromUtf8(text)); }

    EditWin* win = nullptr;
    ScriptEditField* field = nullptr;
};

TEST_F(MainWindowCompletion, TabOpensThePopupAtTheCaretAndReturnTakesTheChosenWord) {
    SuggestionWindow* popup = TypeAndTab("MO");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(field->Text(), U"MO");
    EXPECT_EQ(popup->optionList()->ListCount(), 3);
    EXPECT_EQ(popup->optionList()->ListIndex(), 0);
    EXPECT_EQ(popup->geometry().size(), QSize(120, 46));
    // The caret's rectangle as the field tells input methods; the popup opens below its row.
    const QRect caret = static_cast<QWidget*>(field)->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_EQ(popup->geometry().topLeft(), field->mapToGlobal(QPoint(caret.x(), caret.bottom() + 1)));
    EXPECT_TRUE(QTest::qWaitFor([popup] { return QApplication::focusWidget() == popup->optionList(); }));

    QTest::keyClick(popup->optionList(), Qt::Key_Down);
    const String chosen = popup->optionList()->Cell(1, 0);
    const MessageObject identity = popup->AsMessageObject();
    QTest::keyClick(popup->optionList(), Qt::Key_Return);
    EXPECT_EQ(field->Text(), chosen);
    EXPECT_EQ(MessageCenter::ReceiverCount(identity), 0); // the field has let go of it
    EXPECT_TRUE(ClosesSoon(popup));
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == field; }));
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowCompletion, LettersTypedInThePopupReachTheDocumentAndRefillIt) {
    SuggestionWindow* popup = TypeAndTab("MO");
    ASSERT_NE(popup, nullptr);
    Type(popup->optionList(), "T");
    EXPECT_EQ(field->Text(), U"MOT");
    EXPECT_EQ(popup->optionList()->ListCount(), 2);
    EXPECT_TRUE(popup->IsOpen());

    Type(popup->optionList(), "X"); // no word goes on from "MOTX"
    EXPECT_EQ(field->Text(), U"MOTX");
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(ClosesSoon(popup));
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == field; }));
}

TEST_F(MainWindowCompletion, TabTakesASingleWordsHintAndIsATabWhereNothingGoesOn) {
    field = OpenFirstWindow();
    ASSERT_NE(field, nullptr);
    Type(field, "MOV");
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(field->Text(), U"MOVE");
    EXPECT_EQ(OpenPopup(), nullptr);
    Type(field, " XYZ");
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(field->Text(), U"MOVE XYZ\t");
    Keyboard::SetTestModifiers(Qt::AltModifier); // Option held: never completion
    Type(field, " MOV");
    QTest::keyClick(field, Qt::Key_Tab, Qt::AltModifier);
    EXPECT_EQ(field->Text(), U"MOVE XYZ\t MOV\t");
}

TEST_F(MainWindowCompletion, AWindowWithoutAWordListAnswersTabWithATab) {
    // Made without the program's opening, so no definition is installed and the window's
    // opening stops before it fills its word list.
    answerCancel = true; // an error dialog would be answered with Continue, not Quit
    EditWin* bare = app->DoNewEditWin();
    ASSERT_NE(bare, nullptr);
    ASSERT_EQ(bare->Autocomplete(), nullptr);
    field = Focus(bare);
    Type(field, "MOV");
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(field->Text(), U"MOV\t");
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_TRUE(messages.empty()) << ToUtf8(messages.front()); // no "Oops??"
}

} // namespace
