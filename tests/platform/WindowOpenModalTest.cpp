// WindowOpenModalTest.cpp — what a window does around its controls: every control's Open, drawn by
// us or by Qt, before the window's own; a modal run that returns once the window closes; and Tab
// moving through the controls by their stored TabIndex, past the ones out of sight.
#include "platform/Canvas.h"
#include "platform/CheckBox.h"
#include "platform/Exceptions.h"
#include "platform/FontList.h"
#include "platform/Listbox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Slider.h"
#include "platform/TextField.h"
#include "platform/Window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <vector>

namespace {

class OpenLog : public Window {
public:
    std::vector<String>* log = nullptr;

protected:
    // Appends to log with no null check, so log must be set before Show.
    void Event_Open() override { log->push_back(U"window"); }
};

template <class T> T* Add(Window& w, StringView name, QRect frame) {
    // The control is created with new and handed to the window by AddControl with default Locks.
    // The raw pointer comes back so the caller can set it up further.
    auto* control = new T();
    w.AddControl(name, control, frame, Window::Locks{});
    return control;
}

} // namespace

TEST(WindowOpen, EveryControlOpensInCreationOrderBeforeTheWindow) {
    std::vector<String> log;
    auto* w = new OpenLog();
    w->log = &log;
    // Each call makes a callback that appends the given name. The name is a string literal, so the
    // captured pointer stays valid.
    const auto logs = [&log](const char32_t* name) { return [&log, name] { log.push_back(name); }; };
    Add<PopupMenu>(*w, U"popup", {0, 0, 50, 20})->Open = logs(U"popup");
    Add<Canvas>(*w, U"canvas", {0, 20, 50, 20})->Open = logs(U"canvas");
    Add<Slider>(*w, U"slider", {0, 40, 50, 20})->Open = logs(U"slider");
    Add<CheckBox>(*w, U"check", {0, 60, 50, 20})->Open = logs(U"check");
    Add<TextField>(*w, U"text", {0, 80, 50, 20})->Open = logs(U"text");
    Add<Listbox>(*w, U"list", {0, 100, 50, 50})->Open = logs(U"list");
    EXPECT_TRUE(log.empty());
    w->Show();
    // Controls open in the order they were added, each before the window's own Event_Open.
    EXPECT_EQ(log,
              (std::vector<String>{U"popup", U"canvas", U"slider", U"check", U"text", U"list", U"window"}));
    // A second Show opens nothing again, so the count stays at 7.
    w->Show(); // once only
    EXPECT_EQ(log.size(), 7u);
    w->Close();
    // Flushing deferred deletions destroys the closed window before the test ends. The modal test
    // shows that a closed window is removed this way.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(WindowModal, ShowModalReturnsOnceTheWindowClosesAndTheWindowGoesAfterwards) {
    auto* w = new Window();
    auto* button = Add<PushButton>(*w, U"ok", {10, 10, 60, 20});
    bool clickedWhileModal = false;
    button->Action = [w, &clickedWhileModal] {
        clickedWhileModal = w->isModal();
        w->Close();
    };
    // With the button as the timer's context, the click runs inside the modal loop that ShowModal
    // starts. Qt drops the call if the button is destroyed first.
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    // The QPointer turns null when the window is deleted. This shows whether ShowModal destroyed
    // the window itself or left it for a deferred deletion.
    const QPointer<Window> alive(w);
    w->ShowModal();
    EXPECT_TRUE(clickedWhileModal);
    ASSERT_FALSE(alive.isNull()); // still there for its caller to read
    EXPECT_FALSE(w->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST(WindowTabOrder, TabFollowsTheStoredIndexesAndPassesOverControlsOutOfSight) {
    auto* w = new Window();
    w->setSize(200, 200);
    // Tab goes by stored index, then by creation order: second (0), hidden (1), third (1), first
    // (2). hidden sits at y -60, outside the 200 by 200 content, so Tab from second goes to third,
    // then first, then wraps to second.
    auto* first = Add<TextField>(*w, U"first", {0, 0, 50, 20});     // index 2
    auto* second = Add<TextField>(*w, U"second", {0, 30, 50, 20});  // index 0
    auto* hidden = Add<TextField>(*w, U"hidden", {0, -60, 50, 20}); // index 1, above the content
    auto* third = Add<PushButton>(*w, U"third", {0, 60, 50, 20});   // index 1, made after hidden
    w->setTabIndex(U"first", 2);
    w->setTabIndex(U"second", 0);
    w->setTabIndex(U"hidden", 1);
    w->setTabIndex(U"third", 1);
    w->Show();
    second->setFocus();
    std::vector<QWidget*> visited;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
        visited.push_back(w->focusWidget());
    }
    EXPECT_EQ(visited, (std::vector<QWidget*>{third, first, second}));
    // Backtab from second goes back to first, the last control in the order.
    QTest::keyClick(w->focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(w->focusWidget(), first);
    EXPECT_NE(w->focusWidget(), hidden);
    EXPECT_EQ(w->TabIndex(U"hidden"), 1);
    // An unknown control name gives -1 rather than an error.
    EXPECT_EQ(w->TabIndex(U"nothing"), -1);
    w->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(FontList, ListsTheInstalledFamilies) {
    ASSERT_GT(FontCount(), 0); // the test machine has at least DejaVu
    for (int i = 0; i < FontCount(); ++i) EXPECT_FALSE(Font(i).empty());
    // Indexes run from 0 to FontCount() - 1. One past the end and -1 both throw
    // OutOfBoundsException.
    EXPECT_THROW((void)Font(FontCount()), OutOfBoundsException);
    EXPECT_THROW((void)Font(-1), OutOfBoundsException);
}
