// FieldAsUsedTest.cpp — the main window's field used the way a person uses it. In a real X window
// (the platform is xcb, as under Xvfb) clicks and keys are real X events sent with xdotool and
// the pixels are read back from the X server; elsewhere Qt's own events and grabs stand in.
#include "OpenWindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleHints>

namespace {

class FieldAsUsed : public OpenWindowFixture {
protected:
    void SetUp() override {
        mFlashTime = QGuiApplication::styleHints()->cursorFlashTime();
        // A caret that does not blink: the screen then settles, and what it settles to can be
        // compared with a fresh paint.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        OpenWindowFixture::SetUp();
        if (HasFatalFailure()) return;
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
        QTest::qWait(300); // the first highlighting pass
    }
    void TearDown() override {
        OpenWindowFixture::TearDown();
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

    int highlightings = 0;
    bool real = false;
    int mFlashTime = 1000;
};

TEST_F(FieldAsUsed, ADoubleClickSelectsAWordOrWhatABracketEnclosesAndATripleClickNoMore) {
    const int line = field->CharPosAtLineNum(10);
    ASSERT_EQ(field->GetLine(10), U"WAIT(200)\r");
    Clicks(PointAt(line + 2), 2);
    EXPECT_EQ(field->SelText(), U"WAIT");
    QTest::qWait(700); // past the double-click interval
    Clicks(PointAt(line + 4), 2);
    EXPECT_EQ(field->SelText(), U"200") << "before \"(\": up to its partner";
    QTest::qWait(700);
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
        const QImage settled = Settled();
        EXPECT_EQ(field->CaretPos(), field->CharPosAtLineNum(c.line) + c.column + 1);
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
    QTest::qWait(100);
    ASSERT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("MOTORSPEED(1)"));
    field->setSelStart(field->CharPosAtLineNum(copied + 1) - 1);
    const int before = highlightings;
    Keys({QStringLiteral("Return"), QStringLiteral("ctrl+v")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->GetLine(copied + 1) == U"MOTORSPEED(1)\r"; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return highlightings > before; }, 5000));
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
