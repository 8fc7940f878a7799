// TextLinePaint.cpp — a line drawing itself on screen and on paper: segments in their colours
// and styles, invisible characters as glyphs, placeholder boxes, the folded-block trail, and the
// wrapping of a printed line at its right margin. Widths measured here are cached in the
// segments, so a line whose font and settings did not change is drawn without measuring.
#include "text/TextLine.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Thread.h"
#include "text/CharSelection.h"
#include "text/GapBuffer.h"
#include "text/LinePaintServices.h"
#include "text/WidthMarks.h"

#include <cmath>

namespace {

const String kTabGlyph = U"\u279D";     // ➝
const String kSpaceGlyph = U"\u00B7";   // ·
const String kLineEndGlyph = U"\u00B6"; // ¶

bool IsWhitespace(const TextSegment& s) noexcept {
    return s.Type == TextSegment::kTypeSpace || s.Type == TextSegment::kTypeTab ||
           s.Type == TextSegment::kTypeLineEnd;
}

/// The label of a placeholder segment; a bare segment of the placeholder type labels itself.
DataRange LabelOf(const TextSegment& s) {
    if (const auto* placeholder = dynamic_cast<const TextPlaceholder*>(&s)) return placeholder->textRange;
    return DataRange(s.offset(), s.length());
}

Color BoxColorOf(const TextSegment& s) {
    if (const auto* placeholder = dynamic_cast<const TextPlaceholder*>(&s))
        return placeholder->placeholderBackgroundColor;
    return TextPlaceholder::kDefaultBackground;
}

/// What a segment measures as (and, but for tabs and spaces, what it shows).
String MeasuredText(const TextSegment& s, const TextLine& line, const GapBuffer& buffer,
                    const String& tabChar, bool showInvisibles) {
    switch (s.Type) {
    case TextSegment::kTypeSpace:
        return U" ";
    case TextSegment::kTypeTab:
        return tabChar;
    case TextSegment::kTypeLineEnd:
        return showInvisibles ? kLineEndGlyph : String();
    case TextSegment::kTypePlaceholder: {
        const DataRange label = LabelOf(s);
        return U"  " + line.CurrentText(buffer, label.offset(), label.length()) + U"  ";
    }
    default:
        return line.CurrentText(buffer, s.offset(), s.length());
    }
}

/// Measures `s` again when its cached width was taken in another font or size, or with the
/// other invisibles setting; true when it measured.
bool MeasureIfStale(TextSegment& s, Graphics& g, const InternedString& font, const String& text,
                    bool invisiblesChanged) {
    if (!(s.lastFont == font || EqualsIgnoreCase(s.lastFont, font)) || s.lastSize != g.TextSize() ||
        invisiblesChanged)
        s.width = -1;
    if (s.width >= 0) return false;
    s.width = g.StringWidth(text);
    return true;
}

void Remember(TextSegment& s, const Graphics& g, const InternedString& font) {
    s.lastFont = font;
    s.lastSize = g.TextSize();
}

bool OnSurface(const TextSegment& s, Graphics& g, double x, double y, bool showInvisibles) {
    return (!IsWhitespace(s) || showInvisibles) && x + s.width >= 0 && x < g.Width() && y >= 0 &&
           y <= g.Height() + g.TextHeight();
}

String ShownText(const TextSegment& s, const String& measured) {
    if (s.Type == TextSegment::kTypeTab) return kTabGlyph;
    if (s.Type == TextSegment::kTypeSpace) return kSpaceGlyph;
    return measured;
}

/// How many characters of the word at `start` fit a row `wrapWidth` wide: the longest prefix
/// narrower than the row, but at least one character, so every row takes something.
int CutLength(const TextLine& line, const GapBuffer& buffer, Graphics& g, int start, int length,
              int wrapWidth) {
    for (int n = 1; n <= length; ++n)
        if (g.StringWidth(line.CurrentText(buffer, start, n)) >= wrapWidth) return std::max(n - 1, 1);
    return length;
}

} // namespace

void TextLine::Paint(const GapBuffer& buffer, Graphics& g, double x, double y, Color textColor,
                     bool showInvisibles, int selStart, int selLength, bool drawLeadingWhitespace) {
    const SegmentList& words = EnsureWords(buffer, textColor);
    LinePaintServices& services = LinePaintServices::Current();
    const Color glyphColor = DarkerColor(services.HighlightColor(), 50);
    const int lineStart = offset();
    const InternedString font = g.TextFont();
    const bool invisiblesChanged = showInvisibles != showInvisible;
    width = 0;
    bool textSeen = false; // a word or placeholder came before
    // The width sums are taken by a walk that adds up every segment from the line's start, leading
    // blanks included, and start one where the segments before are neither drawn nor measured.
    WidthMarks* const marks = MarksFor(font, g.TextSize());
    const bool summing = marks && drawLeadingWhitespace;
    WidthMark walk = WidthMarks::Start();
    std::size_t first = 0;
    if (summing && !invisiblesChanged) {
        // Every segment before such a mark ends left of the surface. Widths are whole multiples of
        // a power of two fraction of a pixel, so adding the sum at once gives the x that adding
        // the widths one by one gives.
        const double left = x;
        if (const WidthMark* m = marks->LastWhere(
                words, [left](const WidthMark& w) { return w.kept && left + w.reach < 0; })) {
            walk = *m;
            first = static_cast<std::size_t>(m->segment);
            width = m->x;
            x = left + m->x;
        }
    }
    // Indexed and re-read each pass, and never walked past its end: nothing here yields, but a
    // list that changed under the loop must not be read beyond what it holds.
    for (std::size_t i = first; i < words.size(); ++i) {
        if (summing) {
            walk.offset = words[i]->offset();
            marks->Offer(walk);
        }
        if (x >= g.Width()) {
            // The rest lies right of the surface: a very long line is measured only as far as it
            // shows. Its width is then unknown (0) until TextWidth measures it whole, and the
            // invisibles setting counts as changed until a paint reaches the line's end.
            width = 0;
            return;
        }
        const std::shared_ptr<TextSegment> s = words[i];
        g.setForeColor(glyphColor);
        if (IsWhitespace(*s)) {
            if (!drawLeadingWhitespace && !textSeen) continue;
        } else {
            textSeen = true;
            g.setForeColor(highlighted ? s->textColor : textColor);
        }
        const String text = MeasuredText(*s, *this, buffer, TABCHAR(), showInvisibles);
        g.setBold(s->bold || bold);
        g.setUnderline(s->underline || underline);
        g.setItalic(s->italic || italic);
        const double before = s->width;
        if (MeasureIfStale(*s, g, font, text, invisiblesChanged)) {
            // A segment that kept no width counted in the marks as it measures in its own style,
            // which is what it keeps now unless the line's style is added.
            const bool styled = bold || italic || underline;
            if (marks && (before >= 0 ? s->width != before : styled))
                marks->DropAfterSegment(static_cast<int>(i));
            if (styled) NoteStyledWidths();
        }

        if (OnSurface(*s, g, x, y, showInvisibles)) {
            if (s->Type == kTypePlaceholder) {
                const Color label = g.ForeColor();
                const int start = lineStart + s->offset();
                const bool selected = selStart <= start && start + s->length() <= selStart + selLength;
                const int darker = selected ? 50 : 0;
                const Color box = BoxColorOf(*s);
                const int left = static_cast<int>(x);
                const int top = static_cast<int>(y - g.TextAscent());
                const int boxWidth = static_cast<int>(s->width);
                const int boxHeight = g.TextHeight() + 1;
                const int arc = g.TextHeight();
                g.setForeColor(DarkerColor(box, darker));
                g.FillRoundRect(left, top, boxWidth, boxHeight, arc, arc);
                g.setForeColor(DarkerColor(DarkerColor(box, 30), darker));
                g.DrawRoundRect(left, top, boxWidth, boxHeight, arc, arc);
                g.setForeColor(selected ? InvertColor(label) : label);
            }
            g.DrawString(ShownText(*s, text), static_cast<int>(x), static_cast<int>(y));
        }
        width += s->width;
        Remember(*s, g, font);
        x += s->width;
        if (summing) WidthMarks::Advance(walk, *s, s->width, true);
    }

    if (folded) {
        // The marker is a nicety: while its picture is missing the line simply ends.
        if (const auto trail = services.BlockFoldedTrailImage()) {
            const double top = (y - g.TextAscent()) + (g.TextHeight() - trail->Height()) / 2.0 + 1;
            g.DrawPicture(*trail, static_cast<int>(x + 3), static_cast<int>(top));
        }
    }
    showInvisible = showInvisibles;
}

int TextLine::PrinterPaint(const GapBuffer& buffer, Graphics& g, double x, double y, int wrapWidth,
                           Color textColor, bool showInvisibles, bool wrap) {
    const int rowStart = static_cast<int>(x);
    const bool hasMargin = wrapWidth > 0;
    const double margin = static_cast<double>(rowStart) + wrapWidth;
    const SegmentList& words = EnsureWords(buffer, textColor);
    const InternedString font = g.TextFont();

    // Cutting and measuring happen on copies, so the screen's cached widths survive a print.
    // Every copy is measured anew: a width cached for the screen's font at the screen's
    // resolution is not the printer's, even where font name and size agree.
    SegmentList copies;
    copies.reserve(words.size());
    for (const auto& s : words) {
        copies.push_back(s->Clone());
        copies.back()->width = -1;
    }

    LinePaintServices& services = LinePaintServices::Current();
    const Color glyphColor = DarkerColor(services.HighlightColor(), 50);
    const bool invisiblesChanged = showInvisibles != showInvisible;
    width = 0;
    int rows = 1;
    bool rowUsed = false; // something with a width stands on the current row
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const std::shared_ptr<TextSegment> c = copies[i];
        String text;
        for (;;) {
            g.setForeColor(glyphColor);
            if (!IsWhitespace(*c)) g.setForeColor(highlighted ? c->textColor : textColor);
            text = MeasuredText(*c, *this, buffer, TABCHAR(), showInvisibles);
            g.setBold(c->bold || bold);
            g.setUnderline(c->underline || underline);
            g.setItalic(c->italic || italic);
            MeasureIfStale(*c, g, font, text, invisiblesChanged);
            // A copy without width fits anywhere; counting a row for it would leave that row empty.
            if (!hasMargin || c->width <= 0 || !(margin < x + c->width)) break;
            if (c->Type == kTypeWord && wrapWidth < c->width) {
                const int cut = CutLength(*this, buffer, g, c->offset(), c->length(), wrapWidth);
                if (cut < c->length()) {
                    const auto tail = c->SplitAtLength(cut);
                    if (wrap) copies.insert(copies.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
                    continue; // the shortened copy is placed again, still on this row
                }
            }
            if (rowUsed) {
                if (!wrap) return rows;
                ++rows;
                y += g.TextHeight();
                x = rowStart;
                rowUsed = false;
            }
            // Otherwise the copy starts its row and is wider than any row: it goes there whole,
            // past the margin, rather than leaving rows empty forever.
            break;
        }

        if (c->hasBackgroundColor && c->Type != kTypeLineEnd) {
            const Color saved = g.ForeColor();
            g.setForeColor(c->backgroundColor);
            g.FillRect(static_cast<int>(std::ceil(x)), static_cast<int>(y - g.TextAscent()),
                       static_cast<int>(std::ceil(c->width)), g.TextHeight() + 1);
            g.setForeColor(saved);
        }
        if (OnSurface(*c, g, x, y, showInvisibles)) {
            if (c->Type == kTypePlaceholder) {
                const Color label = g.ForeColor();
                const Color box = BoxColorOf(*c);
                const int left = static_cast<int>(x);
                const int top = static_cast<int>(y - g.TextAscent());
                const int boxWidth = static_cast<int>(c->width);
                const int boxHeight = g.TextHeight() + 1;
                const int arc = g.TextHeight();
                g.setForeColor(box);
                g.FillRoundRect(left, top, boxWidth, boxHeight, arc, arc);
                g.setForeColor(DarkerColor(box, 30));
                g.DrawRoundRect(left, top, boxWidth, boxHeight, arc, arc);
                g.setForeColor(label);
            }
            g.DrawString(ShownText(*c, text), static_cast<int>(x), static_cast<int>(y));
        }
        width += c->width;
        Remember(*c, g, font);
        x += c->width;
        if (c->width > 0) rowUsed = true;
    }
    showInvisible = showInvisibles;
    return rows;
}

String TextLine::CharToDisplayAt(const GapBuffer& buffer, int index, bool showInvisibles) const {
    const String c = buffer.getCharAt(offset() + index);
    if (c == U"\t") return TABCHAR();
    if (c == U"\r" || c == U"\n") return showInvisibles ? kLineEndGlyph : String();
    return c;
}

void TextLine::AppendHighlightedWords(std::vector<std::shared_ptr<CharSelection>>& ranges, int lineIndex) {
    // Re-read each pass: at a yield the highlighter may give the line a new, shorter list.
    for (std::size_t i = 0;; ++i) {
        const SegmentList& words = MadeWords(nullptr);
        if (i >= words.size()) break;
        const std::shared_ptr<TextSegment> s = words[i];
        if (s->hasBackgroundColor)
            ranges.push_back(std::make_shared<CharSelection>(offset() + s->offset(), s->length(), lineIndex,
                                                             lineIndex, s->backgroundColor));
        Thread::YieldPoint();
    }
}
