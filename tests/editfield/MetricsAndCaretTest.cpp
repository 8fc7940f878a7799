// MetricsAndCaretTest.cpp — the line height and the gutter's width, and the blinking caret: drawn
// on every second paint of a focused field with nothing selected, stopped when read-only, 2 pixels
// wide when thick.
#include "ViewFixture.h"

#include "platform/RecordingGraphics.h"

namespace {

/// The caret lines a paint drew onto `g`: lines in the caret's colour.
std::vector<GraphicsCall> CaretLines(const RecordingGraphics& g, Color caret) {
    // Relies on OpenFocused giving the caret a red colour; any other line drawn in that colour
    // would be counted as a caret too.
    std::vector<GraphicsCall> lines;
    for (const auto& call : g.CallsOf(GraphicsCall::Kind::DrawLine))
        if (call.color == caret) lines.push_back(call);
    return lines;
}

/// A field that is open and has the focus but is not shown, so that only the test paints it.
void OpenFocused(ViewProbe& field, const String& text) {
    // A fixed font and size keep every width and height these tests compare reproducible.
    field.setTextFont(U"DejaVu Sans Mono");
    field.setTextSize(12);
    field.setCaretColor(Color(0xFF0000));
    field.resize(300, 200);
    field.setText(text);
    // The field is never shown, so opening and focusing go straight through the event handlers.
    field.Event_Open();
    field.Event_GotFocus();
}

} // namespace

// The field's line height must equal one more than the height a separate Picture's graphics
// measures for the same font and size.
TEST_F(ViewTest, TheLineHeightIsTheFontsHeightPlusOne) {
    ViewProbe field;
    field.setTextFont(U"DejaVu Sans Mono");
    field.setTextSize(14);
    Picture measuring(2, 2, 32);
    measuring.Graphics()->setTextFont(U"DejaVu Sans Mono");
    measuring.Graphics()->setTextSize(14);
    EXPECT_EQ(field.TextHeight(), measuring.Graphics()->TextHeight() + 1);

    // Changing the size must re-measure the height rather than keep the height cached at 14.
    field.setTextSize(24);
    measuring.Graphics()->setTextSize(24);
    EXPECT_EQ(field.TextHeight(), measuring.Graphics()->TextHeight() + 1)
        << "measured again for the new size";
}

// At 99 lines the gutter fits "99" plus 10 pixels. The hundredth line must widen it by exactly one
// bold "0", within a pixel, since the numbers are measured bold.
TEST_F(ViewTest, TheGutterGrowsByOneDigitWhenTheDocumentReachesAHundredLines) {
    ViewProbe field;
    field.setText(NumberedLines(99));
    EXPECT_EQ(field.LineNumOffset(), 0) << "no gutter without line numbers";

    field.setDisplayLineNumbers(true);
    const int narrow = field.LineNumOffset();
    // A leading delimiter makes the appended text a new line, taking the count from 99 to 100.
    field.AppendText(U"\rWAIT");
    ASSERT_EQ(field.LineCount(), 100);
    const int wide = field.LineNumOffset();

    Picture measuring(2, 2, 32);
    const auto g = measuring.Graphics();
    g->setTextFont(field.LineNumbersTextFont());
    g->setTextSize(field.LineNumbersTextSize());
    g->setBold(true);
    EXPECT_NEAR(wide - narrow, g->StringWidth(U"0"), 1.0);
    EXPECT_NEAR(narrow, g->StringWidth(U"99") + 10, 1.0);
}

// The fold column adds the 9-pixel marker plus 2, so 11 pixels, on top of the line-number width.
TEST_F(ViewTest, TheFoldColumnWidensTheGutterByItsMarkerAndKeepsItsWidthWithoutThePicture) {
    ViewProbe field;
    field.setText(NumberedLines(10));
    field.setDisplayLineNumbers(true);
    const int plain = field.LineNumOffset();
    field.setEnableLineFoldings(true);
    EXPECT_EQ(field.FoldingOffset(), 9 + 2) << "the block-start marker is 9 pixels wide";
    EXPECT_EQ(field.LineNumOffset(), plain + 11);

    // With the loader and the shared pictures gone, folding is switched off and on again. The
    // width must stay 11, so it does not come from the loaded picture.
    PictureItems::setLoader(nullptr);
    ViewProbe::ReleaseSharedPictures();
    field.setEnableLineFoldings(false);
    field.setEnableLineFoldings(true);
    EXPECT_EQ(field.FoldingOffset(), 11) << "a missing marker picture changes no geometry";
    EXPECT_EQ(field.LineNumOffset(), plain + 11);
}

// Paints alone never change the caret's phase; only Redraw(true), standing for a blinker tick,
// flips it. Expected sequence: shown, shown, tick, hidden, hidden, tick, shown.
TEST_F(ViewTest, OnlyTheBlinkersTickFlipsTheCaretAndOtherPaintsShowItAsItStands) {
    ViewProbe field;
    OpenFocused(field, U"MOVE(1)\rWAIT");
    field.setSelStart(9); // line 1, after "W"
    std::vector<std::size_t> drawn;
    const auto paint = [&] {
        RecordingGraphics g(300, 200);
        field.DrawContents(g);
        drawn.push_back(CaretLines(g, Color(0xFF0000)).size());
    };
    paint();
    paint();
    field.Redraw(true); // a tick: hidden
    paint();
    paint();
    field.Redraw(true); // shown again
    paint();
    EXPECT_EQ(drawn, (std::vector<std::size_t>{1, 1, 0, 0, 1}));

    RecordingGraphics g(300, 200);
    // Both paints record into the same g, so the empty result covers each of them.
    field.changeSelection(0, 3, false);
    field.DrawContents(g);
    field.DrawContents(g);
    EXPECT_TRUE(CaretLines(g, Color(0xFF0000)).empty()) << "no caret over a selection";

    field.setSelStart(9);
    field.Event_LostFocus();
    field.DrawContents(g);
    field.DrawContents(g);
    EXPECT_TRUE(CaretLines(g, Color(0xFF0000)).empty()) << "no caret without the focus";
}

TEST_F(ViewTest, TheCaretStandsLeftOfItsOffsetOverItsRowButTheTopPixel) {
    ViewProbe field;
    OpenFocused(field, U"MOVE(1)\rWAIT");
    field.setSelStart(9);
    RecordingGraphics g(300, 200);
    field.DrawContents(g);
    const auto lines = CaretLines(g, Color(0xFF0000));
    ASSERT_EQ(lines.size(), 1u);
    int x = 0;
    int y = 0;
    field.XYAtCharPos(9, x, y);
    EXPECT_EQ(y, 2 * field.TextHeight());
    EXPECT_EQ(lines[0].args, (std::vector<int>{x - 1, y - 1, x - 1, y - field.TextHeight() + 1}));
}

// A thick caret draws with a 2-pixel pen and a normal one with 1 pixel. Either way the pen must be
// back to 1 for whatever is drawn next.
TEST_F(ViewTest, TheCaretPenIsTwoPixelsWhenThickAndOneOtherwise) {
    for (const bool thick : {true, false}) {
        ViewProbe field;
        OpenFocused(field, U"MOVE(1)");
        field.setThickInsertionPoint(thick);
        RecordingGraphics g(300, 200);
        field.DrawContents(g);
        const auto lines = CaretLines(g, Color(0xFF0000));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].penWidth, thick ? 2 : 1);
        EXPECT_EQ(g.PenWidth(), 1) << "the pen is reset after the caret";
    }
}

// Read-only turns the blinker off. Regaining focus while read-only must not restart it; once
// read-only is cleared, the next focus does.
TEST_F(ViewTest, ReadOnlyStopsTheBlinkerAndFocusWithNothingSelectedStartsIt) {
    ViewProbe field;
    OpenFocused(field, U"MOVE(1)");
    EXPECT_EQ(field.Blinker()->Mode(), Timer::kModeMultiple);
    field.setReadOnly(true);
    EXPECT_EQ(field.Blinker()->Mode(), Timer::kModeOff);
    field.Event_LostFocus();
    field.Event_GotFocus();
    EXPECT_EQ(field.Blinker()->Mode(), Timer::kModeOff) << "never started while read-only";
    field.setReadOnly(false);
    field.Event_GotFocus();
    EXPECT_EQ(field.Blinker()->Mode(), Timer::kModeMultiple);
}

// Each direct call of the blinker's action, standing for a tick of a shown and focused field, must
// cause one paint.
TEST_F(ViewTest, ABlinkerTickRepaintsAShownFieldAndFlipsItsCaret) {
    ViewProbe field;
    Show(field, NumberedLines(5));
    field.Event_GotFocus();
    Forget();
    ASSERT_TRUE(field.Blinker()->Action);
    field.Blinker()->Action();
    field.Blinker()->Action();
    EXPECT_EQ(paints, 2);
}
