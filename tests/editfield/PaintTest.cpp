// PaintTest.cpp — what the painter leaves in the back buffer and on the surface the widget shows:
// the gutter (caret line, fold column and markers, changed-line marks, separator), the selection
// with and without the focus, the right-margin line, the area below the last row, painting that
// goes on when a marker picture is missing, and the width a folded block's end line keeps.
#include "BlockDefinition.h"
#include "ViewFixture.h"

#include "highlight/HighlightDefinition.h"
#include "platform/FolderItem.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>

using EditFieldGlobals::DarkerColor;
using EditFieldGlobals::LighterColor;

namespace {

/// True when some pixel of the band x0..x1, y0..y1 is dark, as the strokes of black text are.
bool AnyDark(const std::shared_ptr<Picture>& picture, int x0, int x1, int y0, int y1) {
    const QImage image = picture->ToQImage();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (Color(image.pixel(x, y) & 0xFFFFFF).Red() < 100) return true;
    return false;
}

} // namespace

TEST_F(ViewTest, TheGutterShowsNumbersOnItsBackgroundWithTheCaretLineDarkerAndASeparator) {
    ViewProbe field;
    Show(field, NumberedLines(20));
    field.setSelStart(field.CharPosAtLineNum(4));
    const auto buffer = field.BackBuffer();
    const int TH = field.TextHeight();
    const int LNO = field.LineNumOffset();
    EXPECT_EQ(PixelAt(buffer, 1, 4 * TH + 1), DarkerColor(kGutter, 20)) << "the caret line's cell";
    EXPECT_EQ(PixelAt(buffer, 1, 3 * TH + 1), kGutter);
    EXPECT_EQ(PixelAt(buffer, LNO - 1, 3 * TH + 5), kSeparator);
    EXPECT_EQ(PixelAt(buffer, LNO + 1, 3 * TH + 1), kBack) << "the text area starts after the gutter";
    EXPECT_TRUE(AnyDark(buffer, 0, LNO - 3, 3 * TH, 4 * TH - 1)) << "a number is drawn";
}

TEST_F(ViewTest, TheFoldColumnIsLighterAndCarriesTheBlockMarkers) {
    ViewProbe field;
    field.setEnableLineFoldings(true);
    Show(field, U"BEGIN\rMOVE(1)\rEND\rWAIT");
    field.HighlightAll(std::make_shared<PlaceholderSyntax>());
    field.InvalidateAllLines();
    field.Redraw(false);
    const auto buffer = field.BackBuffer();
    const int TH = field.TextHeight();
    const int LNO = field.LineNumOffset();
    const int FO = field.FoldingOffset();
    const Color column = LighterColor(kGutter, 10);
    EXPECT_EQ(PixelAt(buffer, LNO - FO, 1 * TH + 1), column) << "a line without a marker";
    EXPECT_FALSE(AnyDark(buffer, LNO - FO, LNO - 2, 1 * TH, 2 * TH - 1));
    const auto marker = ViewProbe::StartMarker();
    ASSERT_TRUE(marker);
    bool drawn = false;
    const QImage image = buffer->ToQImage();
    for (int y = 0; y < TH && !drawn; ++y)
        for (int x = LNO - FO; x < LNO - 1 && !drawn; ++x)
            drawn = Color(image.pixel(x, y) & 0xFFFFFF) != column;
    EXPECT_TRUE(drawn) << "the block-start marker on line 0";
}

TEST_F(ViewTest, PaintingGoesOnWhenTheMarkerPicturesAreMissing) {
    PictureItems::setLoader(nullptr);
    ViewProbe::ReleaseSharedPictures();
    ViewProbe field;
    field.setEnableLineFoldings(true);
    Show(field, U"BEGIN\rMOVE(1)\rEND\rWAIT");
    field.HighlightAll(std::make_shared<PlaceholderSyntax>());
    field.BookmarkTable()->insert(3);
    ASSERT_EQ(field.lines()->toggleLineFolding(0), 0);
    field.InvalidateAllLines();
    field.Redraw(false);
    EXPECT_EQ(field.FoldingOffset(), 11);
    EXPECT_EQ(PixelAt(field.BackBuffer(), field.LineNumOffset() - 5, 1), LighterColor(kGutter, 10));
    EXPECT_EQ(paints, 1);
}

TEST_F(ViewTest, ChangedLinesCarryAMarkAtTheGutterEdge) {
    ViewProbe field;
    field.setDisplayDirtyLines(true);
    Show(field, NumberedLines(10));
    field.setSelStart(field.CharPosAtLineNum(5) + 3);
    field.Insert(field.SelStart(), U"1");
    field.InvalidateLine(5);
    field.Redraw(false);
    const int TH = field.TextHeight();
    const int LNO = field.LineNumOffset();
    EXPECT_EQ(PixelAt(field.BackBuffer(), LNO - 3, 5 * TH + 1), kDirty);
    EXPECT_NE(PixelAt(field.BackBuffer(), LNO - 3, 4 * TH + 1), kDirty);
}

TEST_F(ViewTest, EveryLineThatTypingAPasteOrACrossLineDeleteMakesOrChangesIsMarked) {
    ViewProbe field;
    field.setDisplayDirtyLines(true);
    Show(field, NumberedLines(10));
    field.activateWindow();
    field.setFocus();
    QApplication::processEvents();
    const auto marked = [&] {
        QApplication::processEvents();
        std::vector<int> rows;
        for (int row = 0; row < 12; ++row) {
            if (PixelAt(field.BackBuffer(), field.LineNumOffset() - 3, row * field.TextHeight() + 1) ==
                kDirty)
                rows.push_back(row);
        }
        return rows;
    };

    // Four lines typed after line 2's end.
    field.setSelStart(field.CharPosAtLineNum(3) - 1);
    for (const char* line : {"WAIT(1)", "WAIT(2)", "WAIT(3)", "WAIT(4)"}) {
        QTest::keyClick(&field, Qt::Key_Return);
        QTest::keyClicks(&field, QString::fromLatin1(line));
    }
    EXPECT_EQ(marked(), (std::vector<int>{2, 3, 4, 5, 6}));

    // A paste of two lines.
    field.ClearDirtyLines();
    field.InvalidateAllLines();
    field.Redraw(false);
    ASSERT_TRUE(marked().empty()) << "saving clears the marks";
    field.setSelStart(field.CharPosAtLineNum(8));
    QGuiApplication::clipboard()->setText(QStringLiteral("MOVE(7)\rMOVE(8)"));
    field.Paste();
    EXPECT_EQ(marked(), (std::vector<int>{8, 9}));

    // A delete across lines 0 to 1: the joined line.
    field.ClearDirtyLines();
    field.setSelStart(3);
    QTest::keyClick(&field, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.GetLine(0), U"MOV\r") << "Shift+Down keeps the typing column";
    EXPECT_EQ(marked(), (std::vector<int>{0}));
}

TEST_F(ViewTest, TheSelectionIsDrawnInItsColourWithTheFocusAndDarkenedBackgroundWithout) {
    ViewProbe field;
    Show(field, NumberedLines(10));
    field.Event_GotFocus();
    field.changeSelection(field.CharPosAtLineNum(2) + 3, 12, false); // from line 2 into line 3
    field.Redraw(false);
    const int TH = field.TextHeight();
    const int farRight = field.width() - 5;
    EXPECT_EQ(PixelAt(field.BackBuffer(), farRight, 2 * TH + 1), kSelection)
        << "the first line runs to the edge";
    EXPECT_EQ(PixelAt(field.BackBuffer(), farRight, 3 * TH + 1), kBack) << "the last line ends at its offset";
    EXPECT_EQ(PixelAt(field.BackBuffer(), farRight, 1 * TH + 1), kBack);

    field.Event_LostFocus();
    EXPECT_EQ(PixelAt(field.BackBuffer(), farRight, 2 * TH + 1), DarkerColor(kBack, 30));
}

TEST_F(ViewTest, TheRightMarginLineIsATranslucentRedLineThatMovesWithScrolling) {
    ViewProbe field;
    Show(field, NumberedLines(10) + U"\r" + String(200, U'x'));
    field.setRightMarginAtPixel(100);
    const int x = field.LineNumOffset() + 100;
    const int y = field.height() - 3; // below the text, on the background
    EXPECT_EQ(PixelAt(field.Surface(), x, y), kBack) << "off by default";

    field.setDisplayRightMarginMarker(true);
    const Color line = PixelAt(field.Surface(), x, y);
    EXPECT_EQ(line.Red(), 255);
    EXPECT_LT(line.Green(), 255);
    EXPECT_GT(line.Green(), 100) << "translucent";
    EXPECT_EQ(PixelAt(field.BackBuffer(), x, y), kBack) << "drawn over the buffer, not into it";

    field.setScrollPositionX(10);
    ASSERT_EQ(field.ScrollPositionX(), 10);
    EXPECT_EQ(PixelAt(field.Surface(), x - 10, y), line);
    EXPECT_EQ(PixelAt(field.Surface(), x, y), kBack);
}

TEST_F(ViewTest, TheAreaBelowTheLastRowIsTheBackgroundAlsoAfterLinesGo) {
    ViewProbe field;
    Show(field, NumberedLines(12));
    field.setDisplayLineNumbers(false);
    const int TH = field.TextHeight();
    EXPECT_TRUE(AnyDark(field.BackBuffer(), 0, 100, 10 * TH, 11 * TH - 1)) << "line 10 drawn";
    field.setText(NumberedLines(3));
    Settle(field);
    EXPECT_FALSE(AnyDark(field.BackBuffer(), 0, field.width() - 1, 3 * TH, field.height() - 1));
    EXPECT_EQ(PixelAt(field.BackBuffer(), 2, field.height() - 1), kBack);
}

TEST_F(ViewTest, OnlyTheRepaintedLinesRaisePaintBelowLineAtTheirRow) {
    ViewProbe field;
    Show(field, NumberedLines(30));
    std::vector<std::vector<int>> calls;
    field.events.PaintBelowLine = [&](int line, Graphics& g, int x, int y, int w, int h) {
        calls.push_back({line, x, y, w, h, g.Width()});
    };
    field.InvalidateLine(4);
    field.InvalidateLine(6);
    field.InvalidateLine(500); // no such line
    field.Redraw(false);
    const int TH = field.TextHeight();
    const int LNO = field.LineNumOffset();
    const int W = field.width();
    EXPECT_EQ(calls, (std::vector<std::vector<int>>{{4, LNO, 4 * TH, W - LNO - 1, TH, W},
                                                    {6, LNO, 6 * TH, W - LNO - 1, TH, W}}));
}

TEST_F(ViewTest, ABackgroundColourFromTheContainerFillsTheRow) {
    ViewProbe field;
    Show(field, NumberedLines(10));
    field.events.UseBackgroundColorForLine = [](int line, Color& colour) {
        if (line != 2) return false;
        colour = Color(0xEEFFEE);
        return true;
    };
    field.InvalidateAllLines();
    field.Redraw(false);
    const int TH = field.TextHeight();
    EXPECT_EQ(PixelAt(field.BackBuffer(), field.width() - 3, 2 * TH + 1), Color(0xEEFFEE));
    EXPECT_EQ(PixelAt(field.BackBuffer(), field.width() - 3, 1 * TH + 1), kBack);
}

TEST_F(ViewTest, ZutaTextIsPaintedInTheDefinitionsColours) {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../../resources/ZUTAScript.txt";
    auto definition = std::make_shared<HighlightDefinition>();
    ASSERT_TRUE(definition->loadFromXml(FolderItem::FromPath(ToUtf32(path.lexically_normal().string()))));
    ViewProbe field;
    field.setSyntaxDefinition(definition);
    Show(field, U"; a comment\rMOVE(1,2)\rV00 = 5");
    int coloured = 0;
    const QImage image = field.BackBuffer()->ToQImage();
    for (int y = 0; y < 3 * field.TextHeight(); ++y) {
        for (int x = field.LineNumOffset(); x < field.width(); ++x) {
            const Color c(image.pixel(x, y) & 0xFFFFFF);
            coloured += (c.Red() != c.Green() || c.Green() != c.Blue()) ? 1 : 0;
        }
    }
    EXPECT_GT(coloured, 20) << "highlighted words are not grey";
}

namespace {

TEST_F(ViewTest, OnAHighDensityScreenTheFieldDrawsAtTheScreensPixelsNotScaledUp) {
    // Run with QT_SCALE_FACTOR=2 (a test of its own in CTest); at 1x there is nothing to show.
    ViewProbe field;
    Show(field, U"WAIT(200)\rMOVE(1,X)\r;|||| lll iii");
    const double ratio = field.devicePixelRatioF();
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
    ASSERT_GE(ratio, 2);
    EXPECT_EQ(field.BackBuffer()->Ratio(), ratio);
    EXPECT_EQ(field.Surface()->Ratio(), ratio);
    EXPECT_EQ(field.BackBuffer()->Width(), field.width()) << "sizes stay in the field's coordinates";
    EXPECT_EQ(field.Surface()->ToQImage().width(), static_cast<int>(field.width() * ratio));

    // A picture drawn at 1x and scaled up by two repeats every pixel column; text drawn at the
    // screen's pixels has stems and edges that fall between such pairs.
    const QImage grab = field.grab().toImage();
    ASSERT_EQ(grab.width(), static_cast<int>(field.width() * ratio));
    int finer = 0;
    const int textRows = static_cast<int>(3 * field.TextHeight() * ratio);
    for (int y = 0; y < textRows; ++y) {
        for (int x = static_cast<int>(field.LineNumOffset() * ratio); x + 1 < grab.width(); x += 2)
            finer += grab.pixel(x, y) != grab.pixel(x + 1, y) ? 1 : 0;
    }
    EXPECT_GT(finer, 20) << "text and gutter are drawn at 1x and scaled up";
}

} // namespace

TEST_F(ViewTest, ALineFarWiderThanTheFieldShowsItsStartAndScrollsAsFarAsItIsWide) {
    String words;
    while (words.size() < 20000) words += U"MOVE(1) ";
    ViewProbe field;
    field.setEnableLineFoldings(true);
    Show(field, U"BEGIN " + words + U"\rMOVE(1)\rEND\rMOVE(1) " + words);
    field.HighlightAll(std::make_shared<PlaceholderSyntax>());
    const auto line = field.lines()->getLine(0);
    // Painted only as far as it shows, the line's whole width is measured (for the scroll
    // range) from its start, which in a fixed-pitch font comes to the same.
    const float whole = field.XposForOffset(line, line->offset() + line->length());
    EXPECT_NEAR(field.lastLongestLinePixels, whole, whole / 100);

    const auto rowOf = [&field](int row) {
        const int TH = field.TextHeight();
        const int LNO = field.LineNumOffset();
        return field.BackBuffer()->ToQImage().copy(LNO, row * TH, field.width() - LNO, TH);
    };
    field.InvalidateAllLines();
    field.Redraw(false);
    const QImage open = rowOf(0);
    // Folded, the block's trail and its end line follow the line's end, past the field's edge.
    ASSERT_EQ(field.lines()->toggleLineFolding(0), 0);
    field.InvalidateAllLines();
    field.Redraw(false);
    EXPECT_TRUE(rowOf(0) == open) << "nothing of the fold drawn over the line's start";
    EXPECT_FALSE(rowOf(1) == open) << "the row below shows the line after the block";
}

// The end line of a folded block is painted after the block's marker, without its indentation:
// what that paint goes over is not the line's width, and once the line is the longest the scroll
// range must take its whole width, as in a fresh field.
TEST_F(ViewTest, AFoldedBlocksEndLinePaintedAfterItsMarkerKeepsItsWholeWidthForTheScrollRange) {
    ViewProbe field;
    QScrollBar horizontal(Qt::Horizontal);
    field.SetScrollbars(&horizontal, nullptr);
    field.setEnableLineFoldings(true);
    field.setSyntaxDefinition(ZutaWithBlockMarkers());
    Show(field, U"{\rMOVE(1)\r\t\t} WAIT(2) WAIT(2)\rWAIT(30) WAIT(30) WAIT(30) WAIT(30)", 300);
    field.ToggleLineFold(0);
    field.InvalidateAllLines();
    field.Redraw(false);
    ASSERT_FALSE(field.lines()->getLine(2)->visible);
    const auto last = field.lines()->getLine(3);
    field.Remove(last->offset(), last->length(), false); // the block's end line is the longest now

    ViewProbe fresh;
    QScrollBar freshHorizontal(Qt::Horizontal);
    fresh.SetScrollbars(&freshHorizontal, nullptr);
    fresh.setEnableLineFoldings(true);
    Show(fresh, field.Text(), 300);
    EXPECT_GT(freshHorizontal.maximum(), 0);
    EXPECT_EQ(horizontal.maximum(), freshHorizontal.maximum());
}
