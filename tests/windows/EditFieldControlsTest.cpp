// EditFieldControlsTest.cpp — the position bar: its text on its stretched background picture,
// drawn at once when the window sets it, and a click that does nothing.
#include "windows/EditFieldControls.h"

#include "editfield/view/PictureItems.h"
#include "platform/Picture.h"
#include "platform/RecordingGraphics.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

namespace {

constexpr QRgb kTopLeft = 0xFF0000, kTopRight = 0x00FF00, kBottomLeft = 0x0000FF, kBottomRight = 0xFFFF00;

// A 2 × 2 background whose four pixels show where the stretched picture lands.
std::shared_ptr<Picture> QuadrantPicture() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, kTopLeft);
    image.setPixel(1, 0, kTopRight);
    image.setPixel(0, 1, kBottomLeft);
    image.setPixel(1, 1, kBottomRight);
    return std::make_shared<Picture>(image);
}

// Counts the paints the framework asks for and the draws the bar does itself.
struct CountingBar : EditFieldControls {
    int paints = 0;
    int repaints = 0;
    void Event_Paint(::Graphics& g) override {
        ++paints;
        EditFieldControls::Event_Paint(g);
    }
    void repaint(::Graphics& g) override {
        ++repaints;
        EditFieldControls::repaint(g);
    }
};

struct PositionBar : ::testing::Test {
    void SetUp() override {
        // The loader hands out the fixture's current back picture only for plasticBack.bmp and
        // null for any other name, and logs each request; because it reads back when called, a
        // test that reassigns back before building a bar changes what that bar draws.
        PictureItems::setLoader([this](const String& name) {
            requested.push_back(name);
            return name == U"plasticBack.bmp" ? back : nullptr;
        });
    }
    // Clearing the loader keeps later tests from calling a lambda that captures this fixture after
    // it is gone.
    void TearDown() override { PictureItems::setLoader({}); }

    // Converting every grab to RGB32 lets two grabs be compared pixel for pixel whatever format
    // the grab came in.
    static QImage Shown(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static void Show(QWidget& w, int width = 643, int height = 16) {
        w.resize(width, height);
        w.show();
        // A fatal failure here only returns from Show, so the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        (void)w.grab(); // the first paint is behind us
    }
    // Columns holding a pixel much darker than any pixel of the background.
    static std::vector<int> TextColumns(const QImage& image) {
        std::vector<int> columns;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 110) {
                    // Breaking at the first dark pixel lists each column once, left to right, so
                    // front() is the leftmost text column and back() the rightmost.
                    columns.push_back(x);
                    break;
                }
        return columns;
    }

    // Each test starts with the quadrant picture; this picture is too dark in places for
    // TextColumns, which is why the test that uses TextColumns switches to a plain picture.
    std::shared_ptr<Picture> back = QuadrantPicture();
    std::vector<String> requested;
};

} // namespace

TEST_F(PositionBar, DrawsTheStretchedBackgroundThenItsTextAndNothingElse) {
    EditFieldControls bar;
    RecordingGraphics g(643, 16);
    bar.repaint(g);

    ASSERT_EQ(g.Calls().size(), 2u);
    const GraphicsCall& picture = g.Calls()[0];
    EXPECT_EQ(picture.kind, GraphicsCall::Kind::DrawPicture);
    EXPECT_EQ(picture.picture, back.get());
    // The first four numbers are the whole 643 × 16 bar and the last four the whole 2 × 2 picture,
    // so the picture is stretched over the bar and not tiled.
    EXPECT_EQ(picture.args, (std::vector<int>{0, 0, 643, 16, 0, 0, 2, 2}));

    const GraphicsCall& text = g.Calls()[1];
    EXPECT_EQ(text.kind, GraphicsCall::Kind::DrawString);
    EXPECT_EQ(text.text, U"1:0"); // what a bar that was told nothing shows
    // The text starts 5 pixels in, and 12 is the baseline the next test derives for height 16 and
    // ascent 10.
    EXPECT_EQ(text.args, (std::vector<int>{5, 12}));
    EXPECT_EQ(text.font, U"System");
    EXPECT_EQ(text.size, 10);
    EXPECT_EQ(text.color, Color(0x444444));
    // The bar asked the loader for exactly one picture, once.
    EXPECT_EQ(requested, std::vector<String>{U"plasticBack.bmp"});
}

// Every case fits baseline = (height + ascent − 2) / 2 in integer division, e.g. (16 + 11 − 2) / 2
// = 12; the last two cases show no clamping, with a baseline past an 8-pixel bar and 4 on a bar of
// height zero.
TEST_F(PositionBar, TheBaselineCentresTheAscentOnePixelHigh) {
    struct Case {
        int height, ascent, baseline;
    };
    const Case cases[] = {
        {16, 10, 12}, // the bar of the main window
        {16, 11, 12}, // 12.5 in whole pixels
        {20, 13, 15}, // 15.5
        {8, 13, 9},   {0, 10, 4},
    };
    // The bar is never shown or resized, so the baseline follows the height of the graphics handed
    // to repaint.
    EditFieldControls bar;
    for (const auto& c : cases) {
        RecordingGraphics g(100, c.height);
        // The second metric moves with the ascent, so the expected baselines depend on height and
        // ascent alone.
        g.setTextMetrics(c.ascent, c.ascent + 3);
        bar.repaint(g);
        const auto strings = g.CallsOf(GraphicsCall::Kind::DrawString);
        ASSERT_EQ(strings.size(), 1u);
        EXPECT_EQ(strings[0].args, (std::vector<int>{5, c.baseline})) << c.height << " " << c.ascent;
    }
}

TEST_F(PositionBar, ALongTextIsDrawnWholeOnOneLine) {
    EditFieldControls bar;
    const String longText(200, U'8');
    bar.setTextSelectionInfo(longText);
    RecordingGraphics g(100, 16);
    bar.repaint(g);
    const auto strings = g.CallsOf(GraphicsCall::Kind::DrawString);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].text, longText);
    EXPECT_EQ(strings[0].args.size(), 2u); // the one-line form: no wrapping, no condensing
}

TEST_F(PositionBar, WithoutItsPictureTheBarIsFilledPlainAndStillShowsItsText) {
    // Set before the bar exists, so every picture the bar asks the loader for comes back null.
    back = nullptr;
    EditFieldControls bar;
    RecordingGraphics g(643, 16);
    bar.repaint(g);
    ASSERT_EQ(g.Calls().size(), 2u);
    EXPECT_EQ(g.Calls()[0].kind, GraphicsCall::Kind::FillRect);
    EXPECT_EQ(g.Calls()[0].args, (std::vector<int>{0, 0, 643, 16}));
    EXPECT_EQ(g.Calls()[1].text, U"1:0");
}

TEST_F(PositionBar, OnScreenTheTextSitsOnTheWholePictureStretchedToTheBar) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{643, 16}, Size{120, 40}}) {
        EditFieldControls bar;
        Show(bar, size.width, size.height);
        const QImage shown = Shown(bar);
        const int right = size.width - 1, bottom = size.height - 1;
        // A shown pixel carries an opaque alpha byte, so only its low 24 bits are compared with
        // the corner colours.
        EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, kTopLeft);
        EXPECT_EQ(shown.pixel(right, 0) & 0xFFFFFF, kTopRight);
        EXPECT_EQ(shown.pixel(0, bottom) & 0xFFFFFF, kBottomLeft);
        EXPECT_EQ(shown.pixel(right, bottom) & 0xFFFFFF, kBottomRight);
        // At width 643, right is 642, so columns 321 and 323 lie either side of the middle at
        // 321.5, where the stretch passes from the left source column to the right one.
        EXPECT_EQ(shown.pixel(right / 2, 0) & 0xFFFFFF, kTopLeft);
        EXPECT_EQ(shown.pixel(right / 2 + 2, bottom) & 0xFFFFFF, kBottomRight);
    }
}

TEST_F(PositionBar, SettingTheTextShowsItAtOnceWithoutAPaint) {
    back = std::make_shared<Picture>(4, 20, 32); // plain white, so the text stands out
    CountingBar bar;
    Show(bar);
    const auto before = TextColumns(Shown(bar));
    ASSERT_FALSE(before.empty());
    EXPECT_GE(before.front(), 5);

    // Taken after Show, so any paint the setter or the event loop caused would show up as an
    // increase.
    const int paints = bar.paints;
    bar.setTextSelectionInfo(U"12:3 (5)");
    EXPECT_EQ(bar.TextSelectionInfo(), U"12:3 (5)");
    EXPECT_EQ(bar.repaints - bar.paints, 1); // drawn by the setter itself
    QApplication::processEvents();
    // No framework paint follows once events are processed, so the new text on screen comes from
    // the setter's own draw.
    EXPECT_EQ(bar.paints, paints);
    const auto after = TextColumns(Shown(bar));
    ASSERT_FALSE(after.empty());
    EXPECT_GT(after.back(), before.back()); // the longer text reaches further right

    // What the setter drew is what a full paint of the same text gives.
    EditFieldControls painted;
    painted.setTextSelectionInfo(U"12:3 (5)");
    Show(painted);
    // A bar given the same text before its first paint must look identical, pixel for pixel.
    EXPECT_EQ(Shown(painted), Shown(bar));
}

TEST_F(PositionBar, ATextSetBeforeTheBarIsShownAppearsWithTheFirstPaint) {
    CountingBar bar;
    bar.setTextSelectionInfo(U"7:1");
    EXPECT_EQ(bar.repaints, 0); // nothing to draw into yet
    EXPECT_EQ(bar.TextSelectionInfo(), U"7:1");
    Show(bar);
    EXPECT_GE(bar.paints, 1);
    RecordingGraphics g(643, 16);
    bar.repaint(g);
    // Recording a draw reads back the text the bar stored while it was still hidden.
    EXPECT_EQ(g.CallsOf(GraphicsCall::Kind::DrawString)[0].text, U"7:1");
}

TEST_F(PositionBar, SettingTheSymbolRedrawsButShowsNothingNew) {
    CountingBar bar;
    EXPECT_EQ(bar.currentSymbol(), nullptr);
    Show(bar);
    const QImage before = Shown(bar);
    const int repaints = bar.repaints;

    const auto symbol = std::make_shared<DocumentSymbol>(U"LOOP", 40, U"label");
    bar.setCurrentSymbol(symbol);
    EXPECT_EQ(bar.currentSymbol(), symbol);
    // Each setter call draws once, whether it sets a symbol or null.
    EXPECT_EQ(bar.repaints, repaints + 1);
    EXPECT_EQ(Shown(bar), before);

    bar.setCurrentSymbol(nullptr);
    EXPECT_EQ(bar.currentSymbol(), nullptr);
    EXPECT_EQ(bar.repaints, repaints + 2);
    EXPECT_EQ(Shown(bar), before);
}

TEST_F(PositionBar, AClickDoesNothing) {
    CountingBar bar;
    Show(bar);
    const QImage before = Shown(bar);
    bool containerHeard = false;
    // These handlers only record whether the bar passes a mouse event on to its container.
    bar.MouseDown = [&](int, int) { return containerHeard = true; };
    bar.MouseDrag = [&](int, int) { containerHeard = true; };
    bar.MouseUp = [&](int, int) { containerHeard = true; };
    const int repaints = bar.repaints;

    // Called directly, the bar reports the press as not handled.
    EXPECT_FALSE(bar.Event_MouseDown(10, 8));
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(10, 8));
    // Releasing 20 pixels to the right makes the press a drag as well as a click.
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(30, 8));
    EXPECT_FALSE(containerHeard);
    EXPECT_EQ(bar.repaints, repaints);
    EXPECT_EQ(bar.TextSelectionInfo(), U"1:0");
    EXPECT_EQ(Shown(bar), before);
}
