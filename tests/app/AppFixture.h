// AppFixture.h — a running application object over the test's own folders, with the message
// boxes, the open dialog and unhandled exceptions answered by the test.
#pragma once
#include "app/App.h"
#include "app/EditWin.h"
#include "app/SampleScript.h"
#include "AppFolders.h"
#include "highlight/LineHighlighter.h"
#include "platform/Beep.h"
#include "platform/GetOpenFolderItem.h"
#include "platform/MessageDialog.h"
#include "platform/Thread.h"
#include "support/TestApplication.h"
#include "text/MessageCenter.h"
#include "text/MessageQueue.h"
#include "text/ModifiedLineRangeManager.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <vector>

/// The application object with its window factory within the test's reach.
class TestApp : public App {
public:
    using App::DoNewEditWin;
    using App::DoOpenEditWin;
};

class AppFixture : public AppFolders {
protected:
    void SetUp() override {
        AppFolders::SetUp();
        ReleaseSampleScript();
        ResetBeepCount();
        MessageDialog::setResponder([this](const MessageDialog& d) {
            messages.push_back(d.Message());
            explanations.push_back(d.Explanation());
            buttons.push_back({d.ActionButton()->Caption(),
                               d.CancelButton()->Visible() ? d.CancelButton()->Caption() : String()});
            return answerCancel ? d.CancelButton() : d.ActionButton();
        });
        TestApplication::Get().onUnhandled = [this](const RuntimeException& e) {
            return app->UnhandledException(e);
        };
    }
    void TearDown() override {
        app.reset();
        TestApplication::Get().onUnhandled = nullptr;
        MessageDialog::setResponder(nullptr);
        setOpenFolderItemResponder(nullptr);
        ReleaseSampleScript();
        AppFolders::TearDown();
    }

    /// Ships the definition and the sample script, and starts the application object.
    void StartShipped() {
        Ship(U"ZUTAScript.txt");
        Ship(U"SampleScript.txt");
        app = std::make_unique<TestApp>();
    }

    /// Starts the shipped application, whose Open shows its first window; that window, or nil.
    EditWin* StartWithOneWindow() {
        StartShipped();
        EXPECT_TRUE(app->Event_Open());
        return dynamic_cast<EditWin*>(Window::WindowAt(0));
    }

    /// Closes every window, unsaved ones without a question, so that no later test meets one.
    static void CloseEveryWindow() {
        EditWin::setCloseQuestionResponder([](EditWin&) { return EditWin::CloseAnswer::DontSave; });
        for (int left = Window::WindowCount(); left > 0 && Window::WindowCount() > 0; --left) {
            Window::WindowAt(0)->Close();
            Settle();
        }
        EditWin::setCloseQuestionResponder(nullptr);
    }

    /// The Window menu's captions, top to bottom.
    [[nodiscard]] std::vector<String> WindowMenuCaptions() const {
        std::vector<String> captions;
        const auto menu = MenuBar::Current()->FindItem(U"WindowMenu");
        for (int i = 0; i < menu->Count(); ++i) captions.push_back(menu->Item(i)->Text());
        return captions;
    }

    /// Shows `w` in front with its field focused, as a person would find it.
    static ScriptEditField* Front(EditWin& w) {
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.TestField()->setFocus();
        Settle();
        return w.TestField();
    }

    /// Runs the event loop until `field`'s highlighter has gone through every pending line and
    /// its report of that (a queued message) has been delivered; false when that does not happen
    /// within half a minute. A pass over a script takes far longer on a loaded machine, so tests
    /// wait for its end rather than for a time.
    static bool WaitUntilHighlighted(ScriptEditField& field) {
        return QTest::qWaitFor(
            [&field] {
                const auto queue = MessageCenter::Queue();
                return !FieldInternals::Highlighting(field) && (!queue || queue->Mode() == Timer::kModeOff);
            },
            30000);
    }

    /// Lets closed windows go, as the event loop would.
    static void Settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// A file in the test's folder holding `bytes`.
    [[nodiscard]] FolderItemPtr File(StringView name, std::string_view bytes) const {
        const FolderItemPtr file = root->Child(name);
        file->SaveBytes(bytes);
        return file;
    }

    /// The field's highlighter and its pending lines are its own; the fixture asks them through
    /// members named from a derived class.
    struct FieldInternals : ScriptEditField {
        static bool Highlighting(ScriptEditField& field) {
            const auto highlighter = (field.*(&FieldInternals::highlighter))();
            return highlighter->State() != Thread::kStateNotRunning ||
                   (field.*(&FieldInternals::modifiedLines))()->RangeCount() > 0;
        }
    };

    std::unique_ptr<TestApp> app;
    std::vector<String> messages;
    std::vector<String> explanations;
    std::vector<std::pair<String, String>> buttons; /// action and (when shown) cancel captions
    bool answerCancel = false;
};
