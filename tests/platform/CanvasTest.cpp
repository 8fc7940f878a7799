// CanvasTest.cpp — the owner-drawn control: when it is asked to paint and with what, drawing into
// it at once outside a paint, erasing, and the pointer events a claimed or unclaimed click brings.
#include "platform/Canvas.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QTest>
#include <vector>

namespace {

QRgb PixelAt(QWidget& w, int x, int y) {
    // grab() renders the widget into an image. The mask drops the alpha byte so the result
    // compares with plain 0xRRGGBB values.
    return w.grab().toImage().pixel(x, y) & 0xFFFFFF;
}

// A 40×20 canvas whose Paint handler counts calls and records the Graphics size of each call.
// While paintRed holds, it fills the 10×10 square at the origin.
struct ShownCanvas : ::testing::Test {
    void SetUp() override {
        canvas.resize(40, 20);
        canvas.Paint = [this](Graphics& g) {
            ++paints;
            sizes.emplace_back(g.Width(), g.Height());
            if (paintRed) {
                g.setForeColor(Color(0xFF0000));
                g.FillRect(0, 0, 10, 10);
            }
        };
    }
    // After the window is exposed, grab() forces the first paint to finish, so counts taken after
    // Show start from a settled canvas.
    void Show() {
        canvas.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
        (void)canvas.grab(); // the first paint is done from here on
    }

    Canvas canvas;
    int paints = 0;
    bool paintRed = true;
    std::vector<std::pair<int, int>> sizes;
};

} // namespace

// (5,5) lies inside the painted square. (30,15) lies outside it, so it must show the palette's
// Window colour the canvas erased to before painting.
TEST_F(ShownCanvas, PaintsItsWholeAreaWhenShownAndShowsWhatWasPainted) {
    Show();
    EXPECT_GE(paints, 1);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), std::make_pair(40, 20));
    EXPECT_EQ(PixelAt(canvas, 5, 5), 0xFF0000u);
    EXPECT_EQ(PixelAt(canvas, 30, 15), canvas.palette().color(QPalette::Window).rgb() & 0xFFFFFF);
}

// Graphics() has nothing to hand out until the canvas is shown.
TEST_F(ShownCanvas, GraphicsIsNilUntilShown) {
    EXPECT_EQ(canvas.Graphics(), nullptr);
    Show();
    EXPECT_NE(canvas.Graphics(), nullptr);
}

// Drawing straight into the Graphics shows after one pass of the event loop. Paint is not called
// again, and the red square from the earlier paint survives.
TEST_F(ShownCanvas, DrawingThroughGraphicsShowsWithoutAPaint) {
    Show();
    const int before = paints;
    const auto g = canvas.Graphics();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Width(), 40);
    g->setForeColor(Color(0x0000FF));
    g->FillRect(20, 0, 20, 20);
    QApplication::processEvents();
    EXPECT_EQ(PixelAt(canvas, 30, 10), 0x0000FFu);
    EXPECT_EQ(PixelAt(canvas, 5, 5), 0xFF0000u);
    EXPECT_EQ(paints, before);
}

// Refresh paints at once, counting up with no event loop in between. With erase false, the old red
// stays even though Paint no longer draws it; with erase true, it is wiped.
TEST_F(ShownCanvas, RefreshPaintsNowAndErasesOnlyWhenAsked) {
    Show();
    paintRed = false;
    const int before = paints;
    canvas.Refresh(false); // nothing wipes the red of the earlier paint
    EXPECT_EQ(paints, before + 1);
    EXPECT_EQ(PixelAt(canvas, 5, 5), 0xFF0000u);
    canvas.Refresh(true);
    EXPECT_EQ(paints, before + 2);
    EXPECT_NE(PixelAt(canvas, 5, 5), 0xFF0000u);
}

// setEraseBackground(false) overrides the erase that Refresh(true) asks for, so the old red
// survives.
TEST_F(ShownCanvas, WithoutEraseBackgroundAPaintStartsFromWhatWasThere) {
    Show();
    paintRed = false;
    canvas.setEraseBackground(false);
    canvas.Refresh(true);
    EXPECT_EQ(PixelAt(canvas, 5, 5), 0xFF0000u);
}

// Neither Invalidate call paints at once. QTRY_COMPARE runs the event loop until the count reaches
// one more than before.
TEST_F(ShownCanvas, InvalidatePaintsWithTheNextPassOfTheEventLoop) {
    Show();
    const int before = paints;
    canvas.Invalidate();
    canvas.Invalidate();
    EXPECT_EQ(paints, before);
    QTRY_COMPARE(paints, before + 1);
}

// The test waits for a paint at the new 60×30 size. The Graphics handed out before the resize then
// reports width 0, while Graphics() gives a fresh one of the new width.
TEST_F(ShownCanvas, AResizeBringsAPaintOfTheNewSizeAndRetiresTheOldGraphics) {
    Show();
    const auto old = canvas.Graphics();
    canvas.resize(60, 30);
    QTRY_VERIFY(!sizes.empty() && sizes.back() == std::make_pair(60, 30));
    EXPECT_EQ(old->Width(), 0); // draws nothing any more
    EXPECT_EQ(canvas.Graphics()->Width(), 60);
}

namespace {
// Logs each pointer callback as text. MouseDown returns `claim`, which decides whether the rest of
// the click is delivered.
struct PointerLog {
    std::vector<std::string> events;
    void Attach(Canvas& c, bool claim) {
        c.MouseDown = [this, claim](int x, int y) {
            events.push_back("down " + std::to_string(x) + "," + std::to_string(y));
            return claim;
        };
        c.MouseDrag = [this](int x, int y) {
            events.push_back("drag " + std::to_string(x) + "," + std::to_string(y));
        };
        c.MouseUp = [this](int x, int y) {
            events.push_back("up " + std::to_string(x) + "," + std::to_string(y));
        };
        c.MouseMove = [this](int x, int y) {
            events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        };
        c.MouseEnter = [this] { events.push_back("enter"); };
        c.MouseExit = [this] { events.push_back("exit"); };
    }
};

// Press at (3,4), move with the left button held to (7,8), then release at (9,10). The move is
// built by hand so that it carries the held button.
void PressDragRelease(Canvas& c) {
    QTest::mousePress(&c, Qt::LeftButton, {}, QPoint(3, 4));
    QMouseEvent drag(QEvent::MouseMove, QPointF(7, 8), c.mapToGlobal(QPointF(7, 8)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&c, &drag);
    QTest::mouseRelease(&c, Qt::LeftButton, {}, QPoint(9, 10));
}
} // namespace

TEST_F(ShownCanvas, AClaimedClickBringsItsDragAndRelease) {
    Show();
    PointerLog log;
    log.Attach(canvas, true);
    PressDragRelease(canvas);
    // A claimed press brings its drag and release, with their widget coordinates.
    EXPECT_EQ(log.events, (std::vector<std::string>{"down 3,4", "drag 7,8", "up 9,10"}));
}

TEST_F(ShownCanvas, AnUnclaimedClickEndsAtItsMouseDown) {
    Show();
    PointerLog log;
    log.Attach(canvas, false);
    PressDragRelease(canvas);
    // An unclaimed press stops delivery, so neither the drag nor the release is logged.
    EXPECT_EQ(log.events, (std::vector<std::string>{"down 3,4"}));
}

TEST_F(ShownCanvas, MovesWithoutAButtonEnteringAndLeavingAreReported) {
    Show();
    PointerLog log;
    log.Attach(canvas, false);
    QEvent leave(QEvent::Leave);
    // The pointer may or may not have been over the window when it appeared, so at most one exit
    // is logged here. The second leave adds nothing.
    QApplication::sendEvent(&canvas, &leave); // wherever the pointer was when the window appeared
    QApplication::sendEvent(&canvas, &leave);
    EXPECT_LE(log.events.size(), 1u); // a second exit is not reported
    log.events.clear();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), canvas.mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(&canvas, &enter);
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 6), canvas.mapToGlobal(QPointF(12, 6)), Qt::NoButton,
                     Qt::NoButton, {});
    QApplication::sendEvent(&canvas, &move);
    // The second enter, sent while already inside, must not log again. That keeps the expected
    // sequence at exactly enter, move, exit.
    QApplication::sendEvent(&canvas, &enter); // a second entry is not reported
    QApplication::sendEvent(&canvas, &leave);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter", "move 12,6", "exit"}));
}

TEST(Canvas, UnsetEventsCountAsNotHandled) {
    Canvas canvas;
    // With no handler set, MouseDown reports false, and the other events do nothing.
    EXPECT_FALSE(canvas.Event_MouseDown(1, 1));
    canvas.Event_MouseUp(1, 1); // nothing to call, nothing happens
    canvas.Event_Open();
    canvas.Event_Close();
}

namespace {
// Records every key that reaches keyPressEvent, to tell whether Tab was delivered or used to move
// focus.
struct KeyCanvas : Canvas {
    std::vector<int> keys;
    void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
};
} // namespace

TEST(Canvas, TabReachesTheControlOnlyWhenItAcceptsTabs) {
    QWidget window;
    auto* canvas = new KeyCanvas;
    canvas->setParent(&window);
    auto* other = new KeyCanvas;
    other->setParent(&window);
    canvas->setAcceptFocus(true);
    other->setAcceptFocus(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Without setAcceptTabs, Tab moves focus to the other canvas and never reaches this one.
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_TRUE(canvas->keys.empty());
    EXPECT_TRUE(other->hasFocus());

    // Once tabs are accepted, Tab is delivered as an ordinary key and focus stays put.
    canvas->setAcceptTabs(true);
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_EQ(canvas->keys, std::vector<int>{Qt::Key_Tab});
    EXPECT_TRUE(canvas->hasFocus());
}
