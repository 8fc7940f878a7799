// LongSegmentHitTest.cpp — a point far along one long segment (a comment, a run of Japanese
// without blanks) maps to the offset that measuring every offset in turn gives, in a fixed-pitch
// and a proportional face, and a click near the end of a long segment costs about what placing
// the caret there does, not the square of the segment's length.
#include "BlockDefinition.h"
#include "ViewFixture.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

/// The offset of `line` for the point `t` pixels right of the text's start, found by measuring
/// one offset after another from the line's start: the first whose x reaches the point, or the
/// one before it where the point lies left of the middle of the character between them.
int OffsetByMeasuringEachInTurn(ViewProbe& field, const std::shared_ptr<TextLine>& line, int t) {
    t = std::max(t, 0);
    const int length = line->length();
    const auto seg = line->LocalSegmentForXPos(t);
    for (int i = 0; i <= length; ++i) {
        const int w = static_cast<int>(field.XposForOffset(line, line->offset() + i));
        if (w < t) continue;
        Picture surface(2, 2, 16);
        const auto g = surface.Graphics();
        g->setTextFont(field.TextFont());
        g->setTextSize(field.TextSize());
        if (seg) {
            g->setBold(seg->bold);
            g->setItalic(seg->italic);
            g->setUnderline(seg->underline);
        }
        const String shown = line->CharToDisplayAt(*field.TextStorage(), std::max(i - 1, 0), false);
        const int cw = static_cast<int>(g->StringWidth(shown));
        const int m = t < w - cw / 2.0 ? std::max(i - 1, 0) : i;
        return line->offset() + std::min(m, length - line->delimiterLength);
    }
    return line->offset() + length - line->delimiterLength;
}

/// `unit` repeated until the text holds `length` characters.
String Repeated(const String& unit, int length) {
    String text;
    while (static_cast<int>(text.size()) < length) text += unit;
    text.resize(static_cast<std::size_t>(length));
    return text;
}

class LongSegmentTest : public ViewTest {
protected:
    /// Shows `text` in `face` with the shipped definition, its segments painted and measured.
    void ShowScript(ViewProbe& field, const String& text, const String& face) {
        field.setSyntaxDefinition(ShippedZuta());
        Show(field, text, 600, 200);
        field.setTextFont(face);
        field.setTextSize(12);
        Settle(field);
        field.repaint();
    }

    /// The fastest of a few real clicks (press and release through the event system) near the end
    /// of line 0, with the view scrolled there, in milliseconds; the caret must land by the point.
    double ClickNearTheEnd(ViewProbe& field) {
        const int end = field.lines()->getLine(0)->length();
        const int target = end - 2;
        double fastest = 1e300;
        for (int k = 0; k < 3; ++k) {
            field.setSelStart(0);
            field.ViewToCharPos(0, end);
            field.repaint();
            const QPoint point = field.At(target);
            QElapsedTimer clock;
            clock.start();
            QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, point);
            fastest = std::min(fastest, static_cast<double>(clock.nsecsElapsed()) / 1e6);
            EXPECT_EQ(field.SelStart(), target);
            QTest::qWait(QApplication::doubleClickInterval() + 20); // the next is no double click
        }
        return fastest;
    }
};

} // namespace

TEST_F(LongSegmentTest, EveryPointAcrossALongSegmentGivesTheOffsetThatMeasuringEachInTurnGives) {
    struct Case {
        const char* what;
        String text;
    };
    // Blanks and tabs end a segment, so the long segments are stretches without them.
    const Case texts[] = {
        {"a comment with tabs and Japanese",
         U"WAIT(3) ;AVAWAYWoToTa\u53f3\u8155\u3092\u4e0a\u3052\u308biiiiMMMM.,;:" +
             Repeated(U"WAIT(3);", 64) + U"\tTo\u53f3\u8155\t\tWAVE;" + Repeated(U"V12=3;", 30)},
        {"Japanese without blanks",
         Repeated(U"\u524d\u306b\u6b69\u304f\uff08\u3086\u3063\u304f\u308a\uff09\u8d77\u304d\u4e0a\u304c"
                  U"\u308a\u30e2\u30fc\u30b7\u30e7\u30f3\u3001\u5f85\u3061\u3002",
                  160)},
    };
    for (const String& face : {String(U"DejaVu Sans Mono"), String(U"DejaVu Sans")}) {
        for (const auto& c : texts) {
            ViewProbe field;
            ShowScript(field, c.text, face);
            const auto line = field.lines()->getLine(0);
            ASSERT_TRUE(line);
            const int length = line->length();
            int mismatches = 0;
            for (int i = 0; i < length && mismatches < 5; ++i) {
                const int left = static_cast<int>(field.XposForOffset(line, line->offset() + i));
                const int right = static_cast<int>(field.XposForOffset(line, line->offset() + i + 1));
                for (const int t : {left, (left + right) / 2, std::max(right - 1, left), right}) {
                    const int expected = OffsetByMeasuringEachInTurn(field, line, t);
                    const int got = field.offsetForXPos(line, t);
                    if (got != expected) ++mismatches;
                    EXPECT_EQ(got, expected)
                        << c.what << " in " << ToUtf8(face) << ", character " << i << ", x " << t;
                }
            }
        }
    }
}

TEST_F(LongSegmentTest, AClickNearTheEndOfALongSegmentCostsNotTheSquareOfItsLength) {
    struct Case {
        const char* what;
        String start; /// what makes the line one segment
        String unit;
    };
    const Case cases[] = {
        {"a comment", U";", U"WAIT(3);"},
        {"Japanese without blanks", U"", U"\u53f3\u8155\u3092\u4e0a\u3052\u308b\u524d\u306b\u6b69\u304f"},
    };
    for (const auto& c : cases) {
        double ms[2] = {};
        const int lengths[2] = {1000, 16000};
        for (int k = 0; k < 2; ++k) {
            ViewProbe field;
            ShowScript(field, c.start + Repeated(c.unit, lengths[k] - static_cast<int>(c.start.size())),
                       U"DejaVu Sans Mono");
            ASSERT_EQ(field.lines()->getLine(0)->length(), lengths[k]);
            ms[k] = ClickNearTheEnd(field);
        }
        // Measuring from the segment's start for every offset before the point costs 256 times as
        // much for a segment 16 times as long; a search that measures a few times costs about 16.
        EXPECT_LT(ms[1], 40 * std::max(ms[0], 0.05))
            << c.what << ": " << ms[0] << " ms at 1,000 characters, " << ms[1] << " ms at 16,000";
    }
}
