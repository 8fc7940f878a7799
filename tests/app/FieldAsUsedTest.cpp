// FieldAsUsedTest.cpp — the main window's field used the way a person uses it. In a real X window
// (the platform is xcb, as under Xvfb) clicks and keys are real X events sent with xdotool and
// the pixels are read back from the X server; elsewhere Qt's own events and grabs stand in.
#include "OpenWindowFixture.h"

#include "platform/Clock.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleHints>

namespace {

/// Counts the releases of a mouse button that reach the object it watches.
class ReleaseCounter : public QObject {
public:
    int releases = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) ++releases;
        return QObject::eventFilter(watched, event);
    }
};

class FieldAsUsed : public OpenWindowFixture {
protected:
    void SetUp() override {
        mFlashTime = QGuiApplication::styleHints()->cursorFlashTime();
        // A caret that does not blink: the screen then settles, and what it settles to can be
        // compared with a fresh paint.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        OpenWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        // The field tells a double click by the program's clock. Stopped, it makes the clicks of
        // one multiple click one however slowly a loaded machine handles them; the test moves it
        // on past the double-click interval where clicks must stay apart.
        SetTestClock(Microseconds());
        field->installEventFilter(&clicksSeen);
        const auto windowsOwn = field->events.HighlightingComplete;
        field->events.HighlightingComplete = [this, windowsOwn] {
            if (windowsOwn) windowsOwn();
            ++highlightings;
        };
        real = QGuiApplication::platformName() == QLatin1String("xcb") &&
               !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
        if (real) {
            ASSERT_EQ(Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), WinId()}), 0);
        }
        ASSERT_TRUE(WaitUntilHighlighted(*field)) << "the first highlighting pass";
    }
    void TearDown() override {
        OpenWindowFixture::TearDown();
        ReleaseTestClock();
        QGuiApplication::styleHints()->setCursorFlashTime(mFlashTime);
    }

    [[nodiscard]] QString WinId() const { return QString::number(win->winId()); }
    static int Xdotool(const QStringList& args) {
        return QProcess::execute(QStandardPaths::findExecutable(QStringLiteral("xdotool")), args);
    }

    /// A point inside the character at `offset`, in the field's coordinates.
    [[nodiscard]] QPoint PointAt(int offset) const {
        for (int y = 1; y < field->height(); ++y) {
            for (int x = field->GutterWidth() + 1; x < field->width(); ++x) {
                if (field->CharPosAtXY(x, y) == offset + 1) return {x - 2, y + 2};
            }
        }
        return {-1, -1};
    }

    /// `count` clicks at the field's point `at`, quickly enough to make one multiple click.
    void Clicks(QPoint at, int count) {
        const int before = clicksSeen.releases;
        if (real) {
            const QPoint p = field->mapTo(win, at);
            Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), WinId(), QString::number(p.x()),
                     QString::number(p.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                     QString::number(count), QStringLiteral("--delay"), QStringLiteral("60"),
                     QStringLiteral("1")});
        } else {
            for (int i = 0; i < count; ++i) {
                // Qt turns every second press within the interval into a double-click press.
                if (i % 2 == 1)
                    QTest::mouseDClick(field, Qt::LeftButton, {}, at);
                else
                    QTest::mousePress(field, Qt::LeftButton, {}, at);
                QTest::mouseRelease(field, Qt::LeftButton, {}, at);
            }
        }
        // Real clicks reach the field through the X server, after xdotool has sent them.
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicksSeen.releases >= before + count; }, 10000))
            << "the clicks did not reach the field";
        QTest::qWait(150);
    }

    /// Keys as xdotool names them ("a", "Return", "ctrl+v").
    void Keys(const QStringList& keys) {
        if (real) {
            QStringList args = {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")};
            Xdotool(args + keys);
        } else {
            for (const QString& k : keys) {
                if (k == QLatin1String("Return"))
                    QTest::keyClick(field, Qt::Key_Return);
                else if (k == QLatin1String("ctrl+v"))
                    field->_EditPaste_Action();
                else if (k == QLatin1String("ctrl+c"))
                    field->_EditCopy_Action();
                else
                    QTest::keyClicks(field, k);
            }
        }
    }

    /// The field's pixels as the screen shows them.
    [[nodiscard]] QImage Screen() const {
        QApplication::processEvents();
        if (real) {
            const QPoint at = field->mapTo(win, QPoint(0, 0));
            return win->screen()
                ->grabWindow(win->winId(), at.x(), at.y(), field->width(), field->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        }
        return field->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    /// The screen once it has stopped changing by itself (two grabs 100 ms apart agree).
    [[nodiscard]] QImage Settled() const {
        QImage last = Screen();
        for (int i = 0; i < 50; ++i) {
            QTest::qWait(100);
            QImage now = Screen();
            if (now == last) return now;
            last = now;
        }
        return last;
    }

    /// What a paint of every line from scratch shows.
    [[nodiscard]] QImage FreshPaint() const {
        field->InvalidateAllLines();
        field->Redraw(false);
        QTest::qWait(100);
        return Screen();
    }

    /// Moves the stopped clock past the double-click interval: the next click starts a new one.
    static void PastTheDoubleClickInterval() { AdvanceTestClock(1'000'000); }

    ReleaseCounter clicksSeen;
    int highlightings = 0;
    bool real = false;
    int mFlashTime = 1000;
};

TEST_F(FieldAsUsed, ADoubleClickSelectsAWordOrWhatABracketEnclosesAndATripleClickNoMore) {
    const int line = field->CharPosAtLineNum(10);
    ASSERT_EQ(field->GetLine(10), U"WAIT(200)\r");
    Clicks(PointAt(line + 2), 2);
    EXPECT_EQ(field->SelText(), U"WAIT");
    PastTheDoubleClickInterval();
    Clicks(PointAt(line + 4), 2);
    EXPECT_EQ(field->SelText(), U"200") << "before \"(\": up to its partner";
    PastTheDoubleClickInterval();
    Clicks(PointAt(line + 1), 3);
    EXPECT_EQ(field->SelText(), U"WAIT") << "a third click makes another double click";
}

TEST_F(FieldAsUsed, AKeyTypedAfterIdlingReachesTheScreenWithoutTheCaretBlinking) {
    QTest::qWait(1000); // idle: the highlighter has long finished
    struct Case {
        int line;
        int column;
        const char* key;
    };
    const Case cases[] = {
        {11, 4, "Q"},  // in the middle of "WAIT(200)"
        {12, 13, "q"}, // at the end of "MOTORSPEED(1)"
    };
    for (const auto& c : cases) {
        Clicks(PointAt(field->CharPosAtLineNum(c.line) + c.column), 1);
        field->setSelStart(field->CharPosAtLineNum(c.line) + c.column);
        QTest::qWait(300);
        Keys({QString::fromLatin1(c.key)});
        // The key, which a real X server delivers a little later, and the highlighting it started
        // come first: the screen settles only once they are done.
        const int caret = field->CharPosAtLineNum(c.line) + c.column + 1;
        EXPECT_TRUE(QTest::qWaitFor([&] { return field->CaretPos() == caret; }, 10000));
        EXPECT_TRUE(WaitUntilHighlighted(*field));
        const QImage settled = Settled();
        EXPECT_EQ(field->CaretPos(), caret);
        const QImage fresh = FreshPaint();
        EXPECT_TRUE(settled == fresh)
            << "line " << c.line << ": the screen after the key is not what a paint shows";
        if (settled != fresh) {
            settled.save(QStringLiteral("key_settled_%1.png").arg(c.line));
            fresh.save(QStringLiteral("key_fresh_%1.png").arg(c.line));
        }
    }
}

TEST_F(FieldAsUsed, APastedLineIsColouredLikeTheLineItWasCopiedFrom) {
    const int copied = 12; // "MOTORSPEED(1)"
    const int rowHeight = [this] {
        int y = 0;
        while (field->LineNumAtCharPos(field->CharPosAtXY(field->GutterWidth() + 5, y)) == 0) ++y;
        return y;
    }();
    field->SelectLine(copied, true);
    Keys({QStringLiteral("ctrl+c")});
    // A real Ctrl+C reaches the field through the X server, after xdotool has sent it.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::clipboard()->text() == QStringLiteral("MOTORSPEED(1)"); }, 10000));
    ASSERT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("MOTORSPEED(1)"));
    field->setSelStart(field->CharPosAtLineNum(copied + 1) - 1);
    const int before = highlightings;
    Keys({QStringLiteral("Return"), QStringLiteral("ctrl+v")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->GetLine(copied + 1) == U"MOTORSPEED(1)\r"; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return highlightings > before; }, 30000));
    // The pass reported may be the one the Return started, with the paste's still under way.
    ASSERT_TRUE(WaitUntilHighlighted(*field));
    // The caret away from both lines, so that neither has the caret line's tint.
    field->setSelStart(0);
    const QImage shown = Settled();
    const int left = field->GutterWidth() + 1;
    const int width = field->width() - left - 20;
    const QImage original = shown.copy(left, copied * rowHeight, width, rowHeight);
    const QImage pasted = shown.copy(left, (copied + 1) * rowHeight, width, rowHeight);
    EXPECT_TRUE(original == pasted) << "the pasted line is not coloured like its original";
}

} // namespace
