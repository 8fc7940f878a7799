// TextLine.cpp — segmenting, highlighting, measuring and placeholder look-ups of one line.
#include "text/TextLine.h"

#include "platform/Graphics.h"
#include "platform/Thread.h"
#include "text/GapBuffer.h"
#include "text/LineList.h"

#include <algorithm>

namespace {

constexpr char32_t kCR = 0x0D;
constexpr char32_t kLF = 0x0A;

} // namespace

TextLine::TextLine(int offset, int length, int delimiterLength, int tabWidth)
    : TextSegment(offset, length), delimiterLength(delimiterLength) {
    width = 0;
    setTabWidth(tabWidth);
}

int TextLine::offset() const noexcept {
    return mChunk ? mChunk->base + DataRange::offset() : DataRange::offset();
}

void TextLine::setOffset(int value) noexcept {
    DataRange::setOffset(mChunk ? value - mChunk->base : value);
}

void TextLine::LengthChanged() {
    if (mChunk) mChunk->longestKnown = false;
    isDirty = true;
}

void TextLine::ParseLine(const GapBuffer& buffer, Color colour) {
    // Built aside and put in place at the end: the other thread may segment this same line at
    // one of the yields, and the two must not interleave their segments. A highlight made
    // meanwhile is newer and coloured, so it is kept and these plain segments are dropped.
    const unsigned highlightsBefore = mHighlights;
    words.clear();
    SegmentList made;
    const String text = buffer.getText(offset(), length());
    const int size = static_cast<int>(text.size());
    int prevEnd = 0;
    for (int start = 0; start < size; ++start) {
        const char32_t c = text[static_cast<std::size_t>(start)];
        int type;
        int matched = 1;
        if (c == U' ') {
            type = kTypeSpace;
        } else if (c == U'\t') {
            type = kTypeTab;
        } else if (c == kLF) {
            type = kTypeLineEnd;
        } else if (c == kCR) {
            type = kTypeLineEnd;
            if (start + 1 < size && text[static_cast<std::size_t>(start) + 1] == kLF) matched = 2;
        } else {
            continue;
        }
        if (start > prevEnd)
            made.push_back(std::make_shared<TextSegment>(prevEnd, start - prevEnd, kTypeWord, colour, Color(),
                                                         false, false, false));
        made.push_back(
            std::make_shared<TextSegment>(start, matched, type, colour, Color(), false, false, false));
        prevEnd = start + matched;
        start = prevEnd - 1;
        Thread::YieldPoint(); // only the text copy and `made` are used after it; see the end
    }
    if (prevEnd < size)
        made.push_back(std::make_shared<TextSegment>(prevEnd, size - prevEnd, kTypeWord, colour, Color(),
                                                     false, false, false));
    // Rule after the yields above: a highlight (or a segmentation) that the other thread made
    // meanwhile is newer than these segments and stays.
    if (mHighlights != highlightsBefore || !words.empty()) return;
    words = std::move(made);
}

std::shared_ptr<HighlightContext> TextLine::Highlight(const std::shared_ptr<LineSyntax>& definition,
                                                      const GapBuffer& buffer,
                                                      const std::shared_ptr<HighlightContext>& openContext,
                                                      Color colour) {
    ++mHighlights;
    words.clear();
    placeholders.clear();
    LineSymbols = nullptr;
    highlighted = false;
    StartContext = openContext;
    if (length() == 0) return nullptr;
    if (!definition) {
        ParseLine(buffer, colour);
        return nullptr;
    }
    const String text = buffer.getText(offset(), length());
    Context = definition->highlight(text + kCR, words, placeholders, openContext);
    // The walk saw the line followed by one CR so that its last run always ends; that run is
    // the CR's (or swallowed it) and is not part of the line.
    if (!words.empty()) words.pop_back();
    isBlockStart = definition->isBlockStart(text) != 0;
    isBlockEnd = definition->isBlockEnd(text);
    LineSymbols = definition->ScanSymbols(text);
    highlighted = true;
    return Context;
}

String TextLine::CurrentText(const GapBuffer& buffer, int start, int length) const {
    const int from = std::clamp(start, 0, this->length());
    const int to = std::clamp(start + length, from, this->length());
    if (to == from) return String();
    return buffer.getText(offset() + from, to - from);
}

std::shared_ptr<TextSegment> TextLine::LocalSegmentForXPos(int x) const {
    float x0 = 0;
    for (const auto& s : words) {
        const float right = x0 + static_cast<float>(s->width);
        if (x0 <= static_cast<float>(x) && static_cast<float>(x) <= right) return s;
        x0 = right;
    }
    return words.empty() ? nullptr : words.back();
}

void TextLine::setTabWidth(int n) {
    TABCHAR.clear();
    for (int i = 0; i < n; ++i) { // nothing is read across this yield
        TABCHAR.push_back(U' ');
        Thread::YieldPoint();
    }
    const SegmentList segments = words; // a yield may let the highlighter replace them
    for (const auto& s : segments) {
        s->width = -1;
        Thread::YieldPoint();
    }
}

int TextLine::TotalWidth() const {
    return static_cast<int>(width);
}

float TextLine::TextWidth(const GapBuffer& buffer, Graphics& g, bool showInvisibles, int upTo) {
    if (upTo == 0) return 0;
    if (upTo < 0) {
        upTo = length();
        if (!EqualsIgnoreCase(g.TextFont(), lastFont) || g.TextSize() != lastSize) width = 0;
        if (TotalWidth() >= 1) return static_cast<float>(TotalWidth());
    }
    lastFont = g.TextFont();
    lastSize = g.TextSize();
    if (words.empty()) ParseLine(buffer, Color());
    if (words.empty()) return static_cast<float>(g.StringWidth(buffer.getText(offset(), length())));

    float sum = 0;
    for (const auto& s : words) {
        int n = s->length();
        String text;
        switch (s->Type) {
        case kTypeSpace:
            text = U" ";
            break;
        case kTypeTab:
            text = TABCHAR;
            break;
        case kTypeLineEnd:
            text = showInvisibles ? U" " : U"";
            break;
        case kTypePlaceholder: {
            const auto* placeholder = dynamic_cast<const TextPlaceholder*>(s.get());
            const DataRange label =
                placeholder ? placeholder->textRange : DataRange(s->offset(), s->length());
            text = U"  " + CurrentText(buffer, label.offset(), label.length()) + U"  ";
            break;
        }
        default:
            if (upTo < s->offset() + s->length()) n = upTo - s->offset();
            text = CurrentText(buffer, s->offset(), n);
            break;
        }
        if (!EqualsIgnoreCase(g.TextFont(), s->lastFont) || g.TextSize() != s->lastSize) s->width = -1;
        if (s->width < 0 || n < s->length()) {
            g.setBold(s->bold);
            g.setItalic(s->italic);
            g.setUnderline(s->underline);
            sum += static_cast<float>(g.StringWidth(text));
        } else {
            sum += static_cast<float>(s->width);
        }
        s->lastFont = g.TextFont();
        s->lastSize = g.TextSize();
        if (s->offset() + s->length() >= upTo) break;
    }
    return sum;
}

std::shared_ptr<TextPlaceholder> TextLine::PlaceholderForOffset(int offset) const {
    const int relative = offset - this->offset();
    const PlaceholderList list = placeholders; // a yield may let the highlighter replace them
    for (const auto& p : list) {
        if (p->inRange(relative)) return p;
        Thread::YieldPoint();
    }
    return nullptr;
}

bool TextLine::HasPlaceholders() const {
    return !placeholders.empty();
}

std::shared_ptr<TextPlaceholder> TextLine::NextPlaceholderFromOffset(int offset) const {
    if (!HasPlaceholders()) return nullptr;
    const int start = this->offset();
    const PlaceholderList list = placeholders; // a yield may let the highlighter replace them
    for (const auto& p : list) {
        if (offset < start + p->offset()) return p;
        Thread::YieldPoint();
    }
    return nullptr;
}
