// LongSegmentHitTest.cpp — a point far along one long segment (a comment, a run of Japanese
// without blanks) maps to the offset that measuring every offset in turn gives, in a fixed-pitch
// and a proportional face, and a click near the end of a long segment measures a few times the
// segment's length, not the square of it.
#include "BlockDefinition.h"
#include "ViewFixture.h"

#include "platform/QPainterGraphics.h"

#include <QtTest/QTest>

#include <algorithm>
#include <cstdint>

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

    /// What a real click (press and release through the event system) near the end of line 0,
    /// with the view scrolled there, had measured: the widths asked for and the characters they
    /// covered. The caret must land by the point.
    struct Measured {
        std::uint64_t widths = 0;
        std::uint64_t characters = 0;
    };
    Measured ClickNearTheEnd(ViewProbe& field) {
        const int end = field.lines()->getLine(0)->length();
        const int target = end - 2;
        field.setSelStart(0);
        field.ViewToCharPos(0, end);
        field.repaint();
        const QPoint point = field.At(target);
        const std::uint64_t widths = QPainterGraphics::Measurements();
        const std::uint64_t characters = QPainterGraphics::MeasuredCharacters();
        QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, point);
        const Measured measured{QPainterGraphics::Measurements() - widths,
                                QPainterGraphics::MeasuredCharacters() - characters};
        EXPECT_EQ(field.SelStart(), target);
        return measured;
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

TEST_F(LongSegmentTest, AClickNearTheEndOfALongSegmentMeasuresNotTheSquareOfItsLength) {
    struct Case {
        const char* what;
        String start; /// what makes the line one segment
        String unit;
    };
    const Case cases[] = {
        {"a comment", U";", U"WAIT(3);"},
        {"Japanese without blanks", U"", U"\u53f3\u8155\u3092\u4e0a\u3052\u308b\u524d\u306b\u6b69\u304f"},
    };
    // Measuring the segment from its start for every offset before the point covers about half the
    // square of its length (128 million characters at 16,000); a search that measures it a few
    // times covers a few times its length. The short line comes first, so that such a fault fails
    // there at once rather than after the long one's minutes.
    constexpr std::uint64_t kFewTimes = 8;
    for (const auto& c : cases) {
        for (const int length : {1000, 16000}) {
            ViewProbe field;
            ShowScript(field, c.start + Repeated(c.unit, length - static_cast<int>(c.start.size())),
                       U"DejaVu Sans Mono");
            ASSERT_EQ(field.lines()->getLine(0)->length(), length);
            const Measured measured = ClickNearTheEnd(field);
            ASSERT_LE(measured.characters, kFewTimes * static_cast<std::uint64_t>(length))
                << c.what << ", " << length << " characters: the click measured " << measured.widths
                << " widths of " << measured.characters << " characters in all";
        }
    }
}
