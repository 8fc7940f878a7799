// UnsavedMarkTest.cpp — the main window's unsaved mark is told to the window system when it
// changes, not again for every edit: a window manager reads the whole title anew for each time it
// is told, and a Replace All of thousands of occurrences would keep it busy long after the run.
#include "OpenWindowFixture.h"

#include <QEvent>

namespace {

/// What a window hears of its unsaved mark and its title.
class MarkAndTitleEvents : public QObject {
public:
    explicit MarkAndTitleEvents(QWidget& window) : mWindow(window) { mWindow.installEventFilter(this); }
    ~MarkAndTitleEvents() override { mWindow.removeEventFilter(this); }
    MarkAndTitleEvents(const MarkAndTitleEvents&) = delete; // filters one window for its lifetime
    MarkAndTitleEvents& operator=(const MarkAndTitleEvents&) = delete;

    int markChanges = 0;
    int titleChanges = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &mWindow && event->type() == QEvent::ModifiedChange) ++markChanges;
        if (watched == &mWindow && event->type() == QEvent::WindowTitleChange) ++titleChanges;
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& mWindow;
};

class UnsavedMark : public OpenWindowFixture {};

TEST_F(UnsavedMark, ReplaceAllOfThousandsOfOccurrencesMarksTheWindowOnce) {
    constexpr int kOccurrences = 3000;
    String text;
    for (int i = 0; i < kOccurrences; ++i) text += U"WAIT(200)\rMOVE(1,X,3)\r";
    field->setText(text);
    ASSERT_FALSE(win->isWindowModified());
    const QString title = win->windowTitle();

    FindWindow& w = OpenFindWindowByKeys();
    TypeInto(w.txtToFind(), "WAIT(200)");
    TypeInto(w.txtToReplace(), "WAIT(201)");
    const MarkAndTitleEvents heard(*win);
    QTest::mouseClick(w.btnReplaceAll(), Qt::LeftButton);
    Settle();

    ASSERT_EQ(w.results()->Text(), Str(kOccurrences) + U" Replaced");
    EXPECT_EQ(field->Text(), ReplaceAll(text, U"WAIT(200)", U"WAIT(201)", true));
    EXPECT_TRUE(win->isWindowModified());
    EXPECT_LE(heard.markChanges, 2);
    EXPECT_EQ(heard.titleChanges, 0);
    EXPECT_EQ(win->windowTitle(), title);
}

TEST_F(UnsavedMark, TypingIntoAMarkedWindowLeavesTheMarkAlone) {
    QTest::keyClicks(field, "x");
    ASSERT_TRUE(win->isWindowModified());

    const MarkAndTitleEvents heard(*win);
    QTest::keyClicks(field, "abc");
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_NE(IndexOf(field->Text(), U"xab"), -1);
    EXPECT_TRUE(win->isWindowModified());
    EXPECT_EQ(heard.markChanges, 0);
    EXPECT_EQ(heard.titleChanges, 0);
}

} // namespace
