// OpenWindowFixture.h — the application started with its first main window in front and active,
// the toolbar's pictures shipped, and the find state as at start-up; every window is closed
// afterwards without a question.
#pragma once
#include "AppFixture.h"
#include "windows/FindWindow.h"

#include <QApplication>

class OpenWindowFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        FindWindow::ReleaseSharedState();
        for (const char32_t* picture : {U"SaveFileBtn.png", U"RedoBtn.png", U"UndoBtn.png", U"CutBtn.png",
                                        U"CopyBtn.png", U"PasteBtn.png", U"SearchBtn.png"})
            Ship(picture);
        StartShipped();
        ASSERT_TRUE(app->Event_Open());
        win = dynamic_cast<EditWin*>(Window::WindowAt(0));
        ASSERT_NE(win, nullptr);
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win));
        field = win->TestField();
        field->setFocus();
        Settle();
        ASSERT_EQ(ScriptEditField::CurrentFocusedField(), field);
    }
    void TearDown() override {
        CloseEveryWindow();
        FindWindow::ReleaseSharedState();
        AppFixture::TearDown();
    }

    /// The find window, opened by Ctrl+F typed into the field, in front and active.
    FindWindow& OpenFindWindowByKeys() {
        QTest::keyClick(field, Qt::Key_F, Qt::ControlModifier);
        FindWindow* w = FindWindow::CurrentWindow();
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        Settle();
        return *w;
    }

    /// Types `text` into a combo box as a person does: what is there is selected and replaced.
    static void TypeInto(ComboBox* box, const char* text) {
        box->lineEdit()->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
    }

    EditWin* win = nullptr;
    ScriptEditField* field = nullptr;
};
