// DragEndToEndTest.cpp — text dragged with the real pointer in a real X window (the test's platform is
// xcb, as under Xvfb): xdotool presses, moves and releases the button while Qt's own drag runs. A
// selection is moved within the field, one is released over the gutter, and text is dragged in from
// another program's window. Elsewhere (offscreen) there is no pointer to drive and the tests skip.
// KL_DRAG_SOURCE names that other program, KL_E2E_OUT a folder for the screenshots.
#include "ViewFixture.h"

#include "text/DataRange.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

namespace {

/// The field with its drag state in reach; it can grab the screen while a drag is over it.
class PointerField : public ViewProbe {
public:
    using ScriptEditField::DragTextOnDrag;
    using ScriptEditField::DragTextSelection;
    using ScriptEditField::isTextDragSource;

    /// The screen point inside the character at `pos`, nearer its left edge.
    [[nodiscard]] QPoint ScreenAt(int pos) { return mapToGlobal(At(pos)); }
    /// The screen point in the gutter on the row of line `line`.
    [[nodiscard]] QPoint ScreenAtGutter(int line) {
        return {mapToGlobal(QPoint(LineNumOffset() / 2, 0)).x(), ScreenAt(CharPosAtLineNum(line)).y()};
    }

    bool Event_DragOver(int x, int y, DragItem& obj, int action) override {
        const bool refused = ViewProbe::Event_DragOver(x, y, obj, action);
        ++dragOvers;
        if (!grabTo.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 620, 520).save(grabTo, "PNG");
        return refused;
    }

    QString grabTo; /// where to keep a grab of the screen at each drag-over; empty: none
    int dragOvers = 0;
};

class DragEndToEnd : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a real X display";
        mXdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (mXdotool.isEmpty()) GTEST_SKIP() << "needs xdotool";
        mOut = qEnvironmentVariable("KL_E2E_OUT", QDir::tempPath() + QStringLiteral("/kl_drag_drop"));
        QDir().mkpath(mOut);

        mWindow = std::make_unique<QWidget>();
        mWindow->setWindowTitle(QStringLiteral("Drag Field"));
        auto* layout = new QVBoxLayout(mWindow.get());
        layout->setContentsMargins(0, 0, 0, 0);
        field = new PointerField;
        layout->addWidget(field);
        Style(*field);
        field->setTextSize(16);
        field->setText(U"alpha beta gamma\rdelta epsilon");
        mWindow->move(40, 40);
        mWindow->resize(520, 200);
        mWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
        Settle(*field);
        RunXdotool(
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(mWindow->winId())});
        QTest::qWait(100);
    }
    void TearDown() override {
        mWindow.reset();
        ViewTest::TearDown();
    }

    /// Runs xdotool while this program's events go on (a drag runs inside them), up to 20 s.
    void RunXdotool(const QStringList& arguments) {
        QProcess xdotool;
        xdotool.start(mXdotool, arguments);
        ASSERT_TRUE(xdotool.waitForStarted(5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 20000));
        QTest::qWait(100);
    }

    /// Presses the button at `from`, moves out of the dead zone and on to `to` in steps, and
    /// releases it there, pausing so that the drag has started before it moves on.
    void DragWithThePointer(QPoint from, QPoint to) {
        const QPoint mid = (from + to) / 2;
        RunXdotool(QStringLiteral("mousemove %1 %2 mousedown 1 sleep 0.2 "
                                  "mousemove %3 %4 mousemove %5 %6 sleep 0.3 mousemove %7 %8 sleep 0.2 "
                                  "mousemove %9 %10 sleep 0.2 mousemove %11 %10 sleep 0.3 mouseup 1")
                       .arg(from.x())
                       .arg(from.y())
                       .arg(from.x() + 3)
                       .arg(from.y() + 2)
                       .arg(from.x() + 10)
                       .arg(from.y() + 6)
                       .arg(mid.x())
                       .arg(mid.y())
                       .arg(to.x() + 1)
                       .arg(to.y())
                       .arg(to.x())
                       .split(QLatin1Char(' ')));
    }

    void Click(QPoint at) {
        RunXdotool(QStringLiteral("mousemove %1 %2 click 1").arg(at.x()).arg(at.y()).split(QLatin1Char(' ')));
    }

    void Screenshot(const QString& name) {
        QGuiApplication::primaryScreen()
            ->grabWindow(0, 0, 0, 620, 520)
            .save(mOut + QLatin1Char('/') + name, "PNG");
    }

    void ExpectNoDragState() {
        EXPECT_EQ(field->DragTextSelection, nullptr);
        EXPECT_FALSE(field->DragTextOnDrag);
        EXPECT_FALSE(field->isTextDragSource());
    }

    PointerField* field = nullptr;
    QString mOut;
    QString mXdotool;

private:
    std::unique_ptr<QWidget> mWindow;
};

TEST_F(DragEndToEnd, ARealDragMovesTheSelectionAndLeavesNoDragStateBehind) {
    field->changeSelection(5, 5, false); // " beta"
    field->grabTo = mOut + QStringLiteral("/drag_over_field.png");
    DragWithThePointer(field->ScreenAt(7), field->ScreenAt(16));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->Text() == U"alpha gamma beta\rdelta epsilon"; }, 5000))
        << ToUtf8(field->Text());
    EXPECT_EQ(field->SelStart(), 11);
    EXPECT_EQ(field->SelLength(), 5);
    EXPECT_GE(field->dragOvers, 1) << "the drop caret followed the pointer";
    ExpectNoDragState();
    Screenshot(QStringLiteral("moved_within_field.png"));

    // The next click is an ordinary click again.
    Click(field->ScreenAt(2));
    EXPECT_EQ(field->SelStart(), 2);
    EXPECT_EQ(field->SelLength(), 0);
    field->Undo();
    EXPECT_EQ(field->Text(), U"alpha beta gamma\rdelta epsilon");
}

TEST_F(DragEndToEnd, ADragReleasedOverTheGutterDropsAtTheLinesStart) {
    field->changeSelection(23, 7, false); // "epsilon"
    DragWithThePointer(field->ScreenAt(25), field->ScreenAtGutter(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->Text() == U"epsilonalpha beta gamma\rdelta "; }, 5000))
        << ToUtf8(field->Text());
    EXPECT_EQ(field->SelStart(), 0);
    EXPECT_EQ(field->SelLength(), 7);
    ExpectNoDragState();
    Screenshot(QStringLiteral("released_over_gutter.png"));
    Click(field->ScreenAt(field->CharPosAtLineNum(1) + 2));
    EXPECT_EQ(field->SelStart(), field->CharPosAtLineNum(1) + 2);
    EXPECT_EQ(field->SelLength(), 0);
}

TEST_F(DragEndToEnd, TextDraggedFromAnotherProgramsWindowDropsAtThePointer) {
    const QString program = qEnvironmentVariable("KL_DRAG_SOURCE");
    if (program.isEmpty()) GTEST_SKIP() << "KL_DRAG_SOURCE names no program to drag from";
    QProcess source; // ended with the test: it serves the dragged text until then
    source.start(program, {QStringLiteral("40"), QStringLiteral("400"), QStringLiteral("from afar ")});
    ASSERT_TRUE(source.waitForStarted(5000));
    // The window is there once the X server lists it.
    const bool shown = QTest::qWaitFor(
        [&] {
            QProcess search;
            search.start(mXdotool, {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--name"), QStringLiteral("^Drag Source$")});
            search.waitForFinished(5000);
            return !search.readAllStandardOutput().trimmed().isEmpty();
        },
        10000);
    ASSERT_TRUE(shown) << "the other program's window did not appear";
    QTest::qWait(200);

    DragWithThePointer(QPoint(40 + 120, 400 + 40), field->ScreenAt(23));
    const bool dropped =
        QTest::qWaitFor([&] { return field->Text() == U"alpha beta gamma\rdelta from afar epsilon"; }, 5000);
    Screenshot(QStringLiteral("dropped_from_another_program.png"));
    source.terminate();
    source.waitForFinished(5000);
    ASSERT_TRUE(dropped) << ToUtf8(field->Text()) << " / " << source.readAllStandardOutput().toStdString();
    EXPECT_EQ(field->SelStart(), 23);
    EXPECT_EQ(field->SelLength(), 10);
    ExpectNoDragState();
}

} // namespace
