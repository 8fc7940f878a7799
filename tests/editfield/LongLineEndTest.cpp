// LongLineEndTest.cpp — the end of a script line of millions of characters, reached with Ctrl+Right
// and typed at with real key events in a shown field, as its pixels show it: the caret stands right
// after the last character with nothing drawn right of it, the letters typed are drawn just left of
// it, and a click there puts the caret where it is drawn.
#include "BlockDefinition.h"
#include "ViewFixture.h"

#include <QGuiApplication>
#include <QImage>
#include <QStyleHints>

namespace {

/// "MOVE(1) WAIT(2) " over and over, `length` characters on one line.
String Statements(int length) {
    const String statements = U"MOVE(1) WAIT(2) ";
    String text;
    text.reserve(static_cast<std::size_t>(length));
    while (static_cast<int>(text.size()) < length) text += statements;
    text.resize(static_cast<std::size_t>(length));
    return text;
}

class LongLineEnd : public ViewTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // A caret that does not blink is in every grab.
        mFlashTime = QGuiApplication::styleHints()->cursorFlashTime();
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    void TearDown() override {
        QGuiApplication::styleHints()->setCursorFlashTime(mFlashTime);
        ViewTest::TearDown();
    }

    /// The columns of the first row that hold a caret: nearly the row's height in the caret colour.
    static std::vector<int> CaretColumns(const QImage& image, int rowHeight) {
        std::vector<int> columns;
        for (int x = 0; x < image.width(); ++x) {
            int caret = 0;
            for (int y = 0; y < rowHeight; ++y) caret += (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000 ? 1 : 0;
            if (caret >= rowHeight - 3) columns.push_back(x);
        }
        return columns;
    }

    /// Whether any pixel of the first row from column `from` to `to` (both included) is drawn.
    static bool Ink(const QImage& image, int rowHeight, int from, int to) {
        for (int x = std::max(from, 0); x <= to && x < image.width(); ++x)
            for (int y = 0; y < rowHeight; ++y)
                if (Color(image.pixel(x, y) & 0xFFFFFF) != kBack) return true;
        return false;
    }

private:
    int mFlashTime = 0;
};

TEST_P(LongLineEnd, CtrlRightAndLettersShowTheCaretAfterTheLastCharacterWhereAClickPutsIt) {
    const int length = GetParam();
    const auto definition = ShippedZuta();
    ASSERT_TRUE(definition);
    ViewProbe field;
    Style(field);
    field.setSyntaxDefinition(definition);
    field.resize(500, 60);
    bool highlighted = false;
    field.events.HighlightingComplete = [&] { highlighted = true; };
    field.setText(Statements(length));
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    field.activateWindow();
    field.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return highlighted; }, 120000));

    QTest::keyClick(&field, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClicks(&field, QStringLiteral("qqq"));
    QTest::qWait(50);
    ASSERT_EQ(field.CaretPos(), length + 3);
    ASSERT_EQ(field.TextLength(), length + 3);

    const QImage shown = field.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int rowHeight = field.TextHeight();
    const std::vector<int> carets = CaretColumns(shown, rowHeight);
    // One caret, a pen of one or two pixels.
    ASSERT_FALSE(carets.empty()) << "no caret on the row";
    ASSERT_LE(carets.back() - carets.front(), 1)
        << "carets at " << carets.front() << " and " << carets.back();
    const int caret = carets.back();
    EXPECT_FALSE(Ink(shown, rowHeight, caret + 1, shown.width() - 1))
        << "drawn right of the caret at " << caret;
    // Every letter's cell just left of the caret holds a glyph, and the blank before them holds
    // none: the letters typed are the last ones drawn.
    Picture measuring(8, 8, 32);
    const auto g = measuring.Graphics();
    g->setTextFont(field.TextFont());
    g->setTextSize(field.TextSize());
    const double letter = g->StringWidth(U"q");
    const int boundary = carets.front() + 1; // the caret is drawn from a pixel left of the boundary
    for (int i = 1; i <= 3; ++i) {
        const int right = boundary - static_cast<int>((i - 1) * letter) - 1;
        EXPECT_TRUE(Ink(shown, rowHeight, static_cast<int>(right - letter) + 1, right))
            << "no letter " << i << " left of the caret at " << caret;
    }
    const int blank = boundary - static_cast<int>(3 * letter);
    EXPECT_FALSE(Ink(shown, rowHeight, static_cast<int>(blank - letter) + 2, blank - 2))
        << "the space before the letters is drawn on, caret at " << caret;

    // A click on the caret's pixels puts it at the line's end; one on the left of the last letter
    // puts it before that letter.
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(carets.front(), rowHeight / 2));
    EXPECT_EQ(field.CaretPos(), length + 3);
    QTest::mouseClick(&field, Qt::LeftButton, {},
                      QPoint(static_cast<int>(boundary - letter) + 1, rowHeight / 2));
    EXPECT_EQ(field.CaretPos(), length + 2);
    EXPECT_EQ(field.Text().substr(static_cast<std::size_t>(length)), U"qqq");
}

INSTANTIATE_TEST_SUITE_P(Characters, LongLineEnd, ::testing::Values(1'000'000, 10'000'000));

} // namespace
