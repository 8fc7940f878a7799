// ColorPickerTest.cpp — the colour swatch: its square in a black frame, and a click's round trip
// through the colour chooser, answered here by a test responder.
#include "windows/ColorPicker.h"

#include "platform/RecordingGraphics.h"
#include "platform/SelectColor.h"

#include <gtest/gtest.h>
#include <optional>
#include <QTest>

namespace {

// Counting paints lets a test tell whether a repaint happened before or after ColorChanged fired.
struct CountingSwatch : ColorPicker {
    int paints = 0;
    void Event_Paint(::Graphics& g) override {
        ++paints;
        ColorPicker::Event_Paint(g);
    }
};

// ColorChanged records how often it fired, along with the paint count and the colour at that
// moment. The responder stands in for the colour chooser: it logs the colour offered and the
// prompt, then either writes answer and confirms, or moves the colour to green and cancels.
struct Swatch : ::testing::Test {
    void SetUp() override {
        swatch.resize(20, 20);
        swatch.ColorChanged = [this] {
            ++changes;
            paintsAtChange = swatch.paints;
            colourAtChange = swatch.SelectedColor;
        };
        SetSelectColorResponder([this](Color& c, const String& prompt) {
            offered.push_back(c);
            prompts.push_back(prompt);
            if (!answer) {
                c = Color(0x00FF00); // a chooser may move its colour before it is cancelled
                return false;
            }
            c = *answer;
            return true;
        });
    }
    // The empty responder keeps later tests from reaching this fixture's captured this after it is
    // destroyed.
    void TearDown() override { SetSelectColorResponder({}); }

    // Waiting for exposure and grabbing once makes the first paint happen before a test records
    // the paint count.
    void Show() {
        swatch.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&swatch));
        (void)swatch.grab();
    }
    // The alpha byte is masked off so pixels compare against plain 0xRRGGBB values.
    QRgb Pixel(int x, int y) { return swatch.grab().toImage().pixel(x, y) & 0xFFFFFF; }
    void Click() { QTest::mouseClick(&swatch, Qt::LeftButton, {}, QPoint(8, 9)); }

    CountingSwatch swatch;
    std::optional<Color> answer; /// nil: the user cancels
    std::vector<Color> offered;
    std::vector<String> prompts;
    int changes = 0;
    int paintsAtChange = -1;
    Color colourAtChange;
};

} // namespace

// Painting makes exactly two calls: it fills the whole 20x20 area in the selected colour, then
// draws a black rectangle with a pen width of 1 over the same bounds.
TEST_F(Swatch, PaintsItsColourAsASquareInsideABlackFrame) {
    RecordingGraphics g(20, 20);
    swatch.SelectedColor = Color(0xFF0000);
    swatch.Event_Paint(g);
    ASSERT_EQ(g.Calls().size(), 2u);
    EXPECT_EQ(g.Calls()[0].kind, GraphicsCall::Kind::FillRect);
    EXPECT_EQ(g.Calls()[0].args, (std::vector<int>{0, 0, 20, 20}));
    EXPECT_EQ(g.Calls()[0].color, Color(0xFF0000));
    EXPECT_EQ(g.Calls()[1].kind, GraphicsCall::Kind::DrawRect);
    EXPECT_EQ(g.Calls()[1].args, (std::vector<int>{0, 0, 20, 20}));
    EXPECT_EQ(g.Calls()[1].color, Color(0x000000));
    EXPECT_EQ(g.Calls()[1].penWidth, 1);
}

// On screen the frame takes only the outer ring of pixels, rows and columns 0 and 19; every pixel
// inside is red.
TEST_F(Swatch, OnScreenARedSwatchIsRedInsideAOnePixelBlackFrame) {
    swatch.SelectedColor = Color(0xFF0000);
    Show();
    const QImage shown = swatch.grab().toImage();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool edge = x == 0 || y == 0 || x == 19 || y == 19;
            EXPECT_EQ(shown.pixel(x, y) & 0xFFFFFF, edge ? 0x000000u : 0xFF0000u) << x << "," << y;
        }
}

// A click offers the current colour under the prompt "Choose Color". On confirm, the new colour is
// stored and painted once, and only then announced; paintsAtChange equal to paints + 1 proves that
// order.
TEST_F(Swatch, AConfirmedColourIsShownThenAnnouncedOnce) {
    swatch.SelectedColor = Color(0xFF0000);
    Show();
    answer = Color(0x3366CC);
    const int paints = swatch.paints;
    Click();

    EXPECT_EQ(offered, std::vector<Color>{Color(0xFF0000)});
    EXPECT_EQ(prompts, std::vector<String>{U"Choose Color"});
    EXPECT_EQ(swatch.SelectedColor, Color(0x3366CC));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(colourAtChange, Color(0x3366CC));
    EXPECT_EQ(paintsAtChange, paints + 1); // repainted before the owner hears of it
    EXPECT_EQ(Pixel(10, 10), 0x3366CCu);
}

// Nothing compares the old colour with the new one, so confirming red over red still fires
// ColorChanged once.
TEST_F(Swatch, ConfirmingTheSameColourIsAnnouncedToo) {
    swatch.SelectedColor = Color(0xFF0000);
    Show();
    answer = Color(0xFF0000);
    Click();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(swatch.SelectedColor, Color(0xFF0000));
}

// The responder moved the colour to green before cancelling, yet the swatch stays red and does not
// repaint. A chooser's result takes effect only when it is confirmed.
TEST_F(Swatch, ACancelledChooserNeitherRepaintsNorAnnounces) {
    swatch.SelectedColor = Color(0xFF0000);
    Show();
    const int paints = swatch.paints;
    Click();
    EXPECT_EQ(offered.size(), 1u);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(swatch.paints, paints);
    EXPECT_EQ(swatch.SelectedColor, Color(0xFF0000));
    EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
}

// Whether the chooser is cancelled or confirmed, Event_MouseDown returns false. A press, move and
// release on the swatch then never reach MouseUp or MouseDrag.
TEST_F(Swatch, AClickNeverBringsADragOrRelease) {
    Show();
    for (const std::optional<Color> a : {std::optional<Color>{}, std::optional<Color>{Color(0x123456)}}) {
        answer = a;
        bool released = false;
        swatch.MouseUp = [&](int, int) { released = true; };
        swatch.MouseDrag = [&](int, int) { released = true; };
        EXPECT_FALSE(swatch.Event_MouseDown(3, 3));
        QTest::mousePress(&swatch, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseMove(&swatch, QPoint(6, 6));
        QTest::mouseRelease(&swatch, Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_FALSE(released);
    }
}

// Assigning SelectedColor neither repaints nor fires ColorChanged, so the old red stays on screen
// until Refresh(false) paints the blue.
TEST_F(Swatch, AssigningTheColourFromCodeShowsItOnlyFromTheNextPaint) {
    swatch.SelectedColor = Color(0xFF0000);
    Show();
    const int paints = swatch.paints;
    swatch.SelectedColor = Color(0x0000FF);
    QApplication::processEvents();
    EXPECT_EQ(swatch.paints, paints);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Pixel(10, 10), 0xFF0000u);
    swatch.Refresh(false);
    EXPECT_EQ(Pixel(10, 10), 0x0000FFu);
}
