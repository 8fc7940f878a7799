// TextLine.cpp — segmenting, highlighting, measuring and placeholder look-ups of one line, and
// the bounded set of lines that hold made segments.
#include "text/TextLine.h"

#include "platform/Graphics.h"
#include "platform/Thread.h"
#include "text/GapBuffer.h"
#include "text/LineList.h"
#include "text/WidthMarks.h"

#include <algorithm>
#include <climits>
#include <deque>

namespace {

constexpr char32_t kCR = 0x0D;
constexpr char32_t kLF = 0x0A;

/// How many lines keep made segments. Far more than a screen or a printed page shows, so the
/// lines being painted never lose theirs; small enough that a walk through a whole document
/// (printing it, scrolling it end to end, reading every line's segments) stays a few megabytes.
constexpr int kLinesWithSegments = 4096;

const SegmentList& NoSegments() {
    static const SegmentList* const none = new SegmentList;
    return *none;
}

/// The line's characters from the buffer, with room for `extra` more.
String LineText(const GapBuffer& buffer, int offset, int length, std::size_t extra) {
    const auto [before, after] = buffer.Runs(offset, length);
    String text;
    text.reserve(before.size() + after.size() + extra);
    text.append(before);
    text.append(after);
    return text;
}

/// Cuts `text` into words, single spaces, single tabs and line ends, all in `colour`, calling
/// `between()` after each break.
template <class Between> SegmentList PlainSegments(const String& text, Color colour, Between&& between) {
    SegmentList made;
    const int size = static_cast<int>(text.size());
    int prevEnd = 0;
    for (int start = 0; start < size; ++start) {
        const char32_t c = text[static_cast<std::size_t>(start)];
        int type;
        int matched = 1;
        if (c == U' ') {
            type = TextSegment::kTypeSpace;
        } else if (c == U'\t') {
            type = TextSegment::kTypeTab;
        } else if (c == kLF) {
            type = TextSegment::kTypeLineEnd;
        } else if (c == kCR) {
            type = TextSegment::kTypeLineEnd;
            if (start + 1 < size && text[static_cast<std::size_t>(start) + 1] == kLF) matched = 2;
        } else {
            continue;
        }
        if (start > prevEnd)
            made.push_back(std::make_shared<TextSegment>(prevEnd, start - prevEnd, TextSegment::kTypeWord,
                                                         colour, Color(), false, false, false));
        made.push_back(
            std::make_shared<TextSegment>(start, matched, type, colour, Color(), false, false, false));
        prevEnd = start + matched;
        start = prevEnd - 1;
        between();
    }
    if (prevEnd < size)
        made.push_back(std::make_shared<TextSegment>(prevEnd, size - prevEnd, TextSegment::kTypeWord, colour,
                                                     Color(), false, false, false));
    return made;
}

/// The lines holding made segments, used last first: an intrusive list through their parts.
struct LinesWithSegments {
    const TextLine* newest = nullptr;
    const TextLine* oldest = nullptr;
    int count = 0;
};

LinesWithSegments& Listed() {
    static LinesWithSegments list;
    return list;
}

} // namespace

struct TextLine::Parts {
    SegmentList words;               /// the made segments, in text order; empty while none are made
    PlaceholderList placeholders;    /// in text order; each is also a segment of the made segments
    const TextLine* newer = nullptr; /// neighbours in the list of lines with segments
    const TextLine* older = nullptr;
    bool listed = false; /// in that list: exactly while `words` is not empty
    /// Running sums of the made segments' widths, so that a long line is measured from near what
    /// is wanted; empty while `words` is.
    WidthMarks marks;
    /// The characters before this offset are still those `words` were made from; INT_MAX while
    /// all are. Below it after an edit, until the segments are made again.
    int widthsGoodBelow = INT_MAX;
    /// Some width in `words` was measured with the line's own style added (the end line of a
    /// folded block): a new segmentation measures without it, so takes none of these widths over.
    bool styledWidths = false;
};

struct TextLine::CarriedWidths {
    WidthMarks marks;
    std::vector<float> widths; /// empty: nothing carried
};

// Every line has one, so it is kept small: what only some lines have is behind one pointer, and
// the shared fields take a word each.
static_assert(sizeof(TextLine) <= 120, "TextLine grew");

TextLine::TextLine(int offset, int length, int delimiterLength, int tabWidth)
    : TextSegment(offset, length), delimiterLength(delimiterLength) {
    width = 0;
    setTabWidth(tabWidth);
}

TextLine::~TextLine() {
    UnlistWords();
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

// ---- The made segments ----

TextLine::Parts& TextLine::parts() const {
    if (!mParts) mParts = std::make_unique<Parts>();
    return *mParts;
}

SegmentList& TextLine::words() const {
    ForgetMeasures();
    return parts().words;
}

WidthMarks* TextLine::MarksFor(const InternedString& font, int size) const {
    if (!mParts || mWidthMarksHeld) return nullptr;
    mParts->marks.UseFont(font, size);
    return &mParts->marks;
}

void TextLine::ForgetMeasures() const noexcept {
    if (!mParts) return;
    mParts->marks.Clear();
    mParts->widthsGoodBelow = INT_MAX;
    mParts->styledWidths = false;
}

void TextLine::NoteStyledWidths() const noexcept {
    if (mParts) mParts->styledWidths = true;
}

void TextLine::NoteEdit(int offset) noexcept {
    // The width the last paint went over is the old text's: measuring the whole line would
    // answer it as long as font and size stay.
    width = 0;
    if (!mParts) return;
    mParts->widthsGoodBelow = std::min(mParts->widthsGoodBelow, std::max(offset, 0));
    mParts->marks.DropAfterOffset(mParts->widthsGoodBelow);
}

const PlaceholderList& TextLine::placeholders() const noexcept {
    static const PlaceholderList none;
    return mParts ? mParts->placeholders : none;
}

void TextLine::UnlistWords() const noexcept {
    if (!mParts || !mParts->listed) return;
    LinesWithSegments& list = Listed();
    Parts& p = *mParts;
    (p.newer ? p.newer->mParts->older : list.newest) = p.older;
    (p.older ? p.older->mParts->newer : list.oldest) = p.newer;
    p.newer = p.older = nullptr;
    p.listed = false;
    --list.count;
}

void TextLine::TouchWords() const {
    LinesWithSegments& list = Listed();
    if (list.newest == this) return;
    UnlistWords();
    Parts& p = *mParts;
    p.older = list.newest;
    (list.newest ? list.newest->mParts->newer : list.oldest) = this;
    list.newest = this;
    p.listed = true;
    ++list.count;
    while (list.count > kLinesWithSegments && list.oldest != this) list.oldest->DropWords();
}

void TextLine::DropWords() const noexcept {
    if (!mParts) return;
    UnlistWords();
    mParts->words.clear();
    mParts->words.shrink_to_fit();
    ForgetMeasures();
    if (mParts->placeholders.empty()) mParts.reset();
}

SegmentList TextLine::Remake(const GapBuffer& buffer) const {
    String text = LineText(buffer, offset(), length(), 1);
    const auto& syntax = StartContext.Syntax();
    if (!syntax) return PlainSegments(text, StartContext.PlainColor(), [] {});
    SegmentList made;
    PlaceholderList twins;
    text.push_back(kCR);
    (void)syntax->highlight(text, made, twins, StartContext);
    if (!made.empty()) made.pop_back(); // the run of the CR added for the walk, as in Highlight
    // The placeholders the line keeps stand in the list for their twins, so a placeholder found
    // by offset is the very segment painting measures.
    const PlaceholderList& kept = placeholders();
    std::size_t k = 0;
    for (auto& s : made) {
        if (s->Type != kTypePlaceholder || k >= kept.size()) continue;
        const auto& p = kept[k++];
        const auto* twin = dynamic_cast<const TextPlaceholder*>(s.get());
        if (twin && p->offset() == twin->offset() && p->length() == twin->length() &&
            p->textRange.offset() == twin->textRange.offset() &&
            p->textRange.length() == twin->textRange.length())
            s = p;
    }
    return made;
}

SegmentList& TextLine::MadeWords(const GapBuffer* buffer) const {
    // Current segments are the common case by far (painting asks once for every segment of the
    // line), so they are answered before anything about remaking them is worked out.
    const bool hasWords = mParts && !mParts->words.empty();
    if (hasWords && mParts->widthsGoodBelow == INT_MAX) {
        TouchWords();
        return mParts->words;
    }
    if (!buffer) buffer = StartContext.Buffer();
    const bool remakable = buffer && StartContext.HasOrigin();
    CarriedWidths carried;
    if (hasWords) {
        if (!remakable) {
            TouchWords();
            return mParts->words;
        }
        // An edit inside the line kept it, and its segments still describe the text before the
        // edit: measured, they would give the old text's widths, and none for what a longer line
        // added. They are made again from the current text, as the line's next highlight makes
        // them, and take over the widths before the first changed character as it does.
        carried = TakeCarriedWidths();
        DropWords();
    }
    if (!remakable || length() == 0) return mParts ? mParts->words : const_cast<SegmentList&>(NoSegments());
    SegmentList made = Remake(*buffer);
    Parts& p = parts();
    if (made.empty()) return p.words;
    ForgetMeasures();
    GiveCarriedWidths(carried, made);
    p.words = std::move(made);
    TouchWords();
    return p.words;
}

TextLine::CarriedWidths TextLine::TakeCarriedWidths() const {
    CarriedWidths carried;
    if (mParts && !mWidthMarksHeld && !mParts->styledWidths && !mParts->marks.empty()) {
        carried.marks = std::move(mParts->marks);
        carried.widths = carried.marks.TakeWidths(mParts->words, mParts->widthsGoodBelow);
    }
    return carried;
}

void TextLine::GiveCarriedWidths(CarriedWidths& carried, const SegmentList& made) const {
    if (carried.widths.empty()) return;
    carried.marks.GiveWidths(made, carried.widths);
    parts().marks = std::move(carried.marks);
}

SegmentList& TextLine::EnsureWords(const GapBuffer& buffer, Color colour) {
    SegmentList& made = MadeWords(&buffer);
    if (!made.empty() || length() == 0) return made;
    // Never segmented, or by a syntax that left the text uncut: the line is parsed plainly.
    ParseLine(buffer, colour);
    // A highlight made while the parse yielded is newer and gave the line its start.
    return MadeWords(&buffer);
}

void TextLine::ParseLine(const GapBuffer& buffer, Color colour) {
    // Built aside and put in place at the end: the other thread may segment this same line at
    // one of the yields, and the two must not interleave their segments. A highlight made
    // meanwhile is newer and coloured, so it is kept and these plain segments are dropped.
    const std::uint16_t highlightsBefore = mHighlights;
    DropWords();
    const String text = buffer.getText(offset(), length());
    // Only the text copy and the segments made so far are used after each yield; see the end.
    SegmentList made = PlainSegments(text, colour, [] { Thread::YieldPoint(); });
    // Rule after the yields above: a highlight (or a segmentation) that the other thread made
    // meanwhile is newer than these segments and stays.
    if (mHighlights != highlightsBefore || (mParts && !mParts->words.empty())) return;
    // A line no highlight has segmented yet can make these again from its text.
    if (!StartContext.HasOrigin()) StartContext = StartContextRef::Make(nullptr, nullptr, &buffer, colour);
    if (made.empty()) return;
    ForgetMeasures();
    parts().words = std::move(made);
    TouchWords();
}

void TextLine::SetBlockMarks(bool startsBlock, bool endsBlock) {
    if ((startsBlock != isBlockStart || endsBlock != isBlockEnd) && mChunk) {
        const auto at = std::find_if(mChunk->lines.begin(), mChunk->lines.end(),
                                     [this](const auto& line) { return line.get() == this; });
        BlockMarkChanges::Note(mChunk->firstLine + static_cast<int>(at - mChunk->lines.begin()));
    }
    isBlockStart = startsBlock;
    isBlockEnd = endsBlock;
}

std::shared_ptr<HighlightContext> TextLine::Highlight(const std::shared_ptr<LineSyntax>& definition,
                                                      const GapBuffer& buffer,
                                                      const std::shared_ptr<HighlightContext>& openContext,
                                                      Color colour) {
    ++mHighlights;
    // A line whose segments are in use (on screen, being typed in) gets its new ones from this
    // same walk; any other line keeps only what the walk leaves besides its runs.
    const bool inUse = mParts && mParts->listed;
    // The widths of the segments before the first changed character, for the new segments that
    // turn out to be made alike: a key typed far along a long line then measures only near it.
    // Only their numbers are kept across the walk, not the old segments themselves.
    CarriedWidths carried = inUse ? TakeCarriedWidths() : CarriedWidths{};
    DropWords();
    mParts.reset();
    LineSymbols = nullptr;
    highlighted = false;
    StartContext = StartContextRef::Make(openContext, definition, &buffer, colour);
    if (!definition) return nullptr;
    if (length() == 0) {
        // An emptied last line keeps the Context of its last highlight, as nothing reads it past
        // an empty line, but a block mark its old text had must not outlive that text.
        SetBlockMarks(definition->isBlockStart(String()) != 0, definition->isBlockEnd(String()));
        return nullptr;
    }
    String text = LineText(buffer, offset(), length(), 1);
    text.push_back(kCR);
    PlaceholderList found;
    SegmentList made;
    if (inUse) {
        Context = definition->highlight(text, made, found, openContext);
        // The walk saw the line followed by one CR so that its last run always ends; that run is
        // the CR's (or swallowed it) and is not part of the line.
        if (!made.empty()) made.pop_back();
    } else {
        Context = definition->highlightContexts(text, found, openContext);
    }
    text.pop_back();
    if (!found.empty()) parts().placeholders = std::move(found);
    if (!made.empty()) {
        GiveCarriedWidths(carried, made);
        parts().words = std::move(made);
        TouchWords();
    }
    SetBlockMarks(definition->isBlockStart(text) != 0, definition->isBlockEnd(text));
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
    const SegmentList& words = MadeWords(nullptr);
    const auto at = static_cast<double>(x);
    double x0 = 0;
    std::size_t first = 0;
    // No segment before a mark whose every sum lies left of the point can hold it.
    if (mParts) {
        if (const WidthMark* m =
                mParts->marks.LastWhere(words, [at](const WidthMark& w) { return w.kept && w.reach < at; })) {
            first = static_cast<std::size_t>(m->segment);
            x0 = m->x;
        }
    }
    for (std::size_t i = first; i < words.size(); ++i) {
        const auto& s = words[i];
        // Past a segment that keeps no width (not measured since the line was highlighted again)
        // nothing tells where the later ones lie; the point is not left of it.
        if (s->width < 0) return s;
        const double right = x0 + s->width;
        if (x0 <= at && at <= right) return s;
        x0 = right;
    }
    return words.empty() ? nullptr : words.back();
}

const String& TextLine::TABCHAR() const {
    // Shared runs of spaces, one per tab width in use.
    // A deque, so that growing it for a wider tab leaves the runs handed out where they are.
    static auto* const runs = new std::deque<String>;
    const auto n = static_cast<std::size_t>(std::max(mTabWidth, 0));
    if (runs->size() <= n) {
        const std::size_t from = runs->size();
        runs->resize(n + 1);
        for (std::size_t i = from; i <= n; ++i) (*runs)[i] = String(i, U' ');
    }
    return (*runs)[n];
}

void TextLine::setTabWidth(int n) {
    mTabWidth = std::max(n, 0);
    if (!mParts || mParts->words.empty()) return;
    // The segments stay, and so does what is known of the text they were made from.
    const int goodBelow = mParts->widthsGoodBelow;
    ForgetMeasures();
    mParts->widthsGoodBelow = goodBelow;
    // Until every width is forgotten, sums taken at a yield would mix widths of both tab widths.
    struct Held {
        TextLine& line;
        explicit Held(TextLine& l) noexcept : line(l) { line.mWidthMarksHeld = true; }
        ~Held() { line.mWidthMarksHeld = false; }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
    } held(*this);
    const SegmentList segments = mParts->words; // a yield may let the highlighter replace them
    for (const auto& s : segments) {
        s->width = -1;
        Thread::YieldPoint();
    }
}

int TextLine::TotalWidth() const {
    return static_cast<int>(width);
}

double TextLine::TextWidth(const GapBuffer& buffer, Graphics& g, bool showInvisibles, int upTo) {
    if (upTo == 0) return 0;
    if (upTo < 0) {
        upTo = length();
        if (!EqualsIgnoreCase(g.TextFont(), lastFont) || g.TextSize() != lastSize) width = 0;
        if (TotalWidth() >= 1) return TotalWidth();
    }
    lastFont = g.TextFont();
    lastSize = g.TextSize();
    const SegmentList& words = EnsureWords(buffer, Color());
    if (words.empty()) return g.StringWidth(buffer.getText(offset(), length()));

    const InternedString font = g.TextFont();
    // Painting measures a segment in the line's own style added to the segment's, and the line
    // end as its glyph: only where neither differs is a width measured here the one it keeps.
    const bool paintedAlike = !bold && !italic && !underline;
    double sum = 0;
    std::size_t first = 0;
    // The segments before a mark that lies before `upTo` all end before it: the walk from the
    // line's start would add exactly the mark's sum. The walk from there leaves marks in turn, so
    // a caret far right of what was painted is measured from near it next time.
    WidthMarks* const marks = MarksFor(font, g.TextSize());
    WidthMark walk = WidthMarks::Start();
    if (marks) {
        if (const WidthMark* m =
                marks->LastWhere(words, [upTo](const WidthMark& w) { return w.offset < upTo; })) {
            first = static_cast<std::size_t>(m->segment);
            sum = m->x;
            walk = *m;
        }
    }
    for (std::size_t i = first; i < words.size(); ++i) {
        const auto& s = words[i];
        if (marks) {
            walk.offset = s->offset();
            marks->Offer(walk);
        }
        int n = s->length();
        String text;
        switch (s->Type) {
        case kTypeSpace:
            text = U" ";
            break;
        case kTypeTab:
            text = TABCHAR();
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
        if (!(s->lastFont == font || EqualsIgnoreCase(font, s->lastFont)) || g.TextSize() != s->lastSize)
            s->width = -1;
        const bool whole = n == s->length();
        bool keeps = s->width >= 0 && whole;
        const double measured = keeps ? s->width : [&] {
            g.setBold(s->bold);
            g.setItalic(s->italic);
            g.setUnderline(s->underline);
            return g.StringWidth(text);
        }();
        // Kept, the widths measured on the way let the marks taken here stand for painting and
        // hit testing too: the first of those far along a long line then starts near it.
        if (!keeps && whole && paintedAlike && s->Type != kTypeLineEnd && !mWidthMarksHeld) {
            s->width = measured;
            keeps = true;
        }
        sum += measured;
        s->lastFont = font;
        s->lastSize = g.TextSize();
        if (marks && whole) WidthMarks::Advance(walk, *s, measured, keeps);
        if (s->offset() + s->length() >= upTo) break;
    }
    return sum;
}

std::shared_ptr<TextPlaceholder> TextLine::PlaceholderForOffset(int offset) const {
    const int relative = offset - this->offset();
    const PlaceholderList list = placeholders(); // a yield may let the highlighter replace them
    for (const auto& p : list) {
        if (p->inRange(relative)) return p;
        Thread::YieldPoint();
    }
    return nullptr;
}

bool TextLine::HasPlaceholders() const {
    return !placeholders().empty();
}

std::shared_ptr<TextPlaceholder> TextLine::NextPlaceholderFromOffset(int offset) const {
    if (!HasPlaceholders()) return nullptr;
    const int start = this->offset();
    const PlaceholderList list = placeholders(); // a yield may let the highlighter replace them
    for (const auto& p : list) {
        if (offset < start + p->offset()) return p;
        Thread::YieldPoint();
    }
    return nullptr;
}
