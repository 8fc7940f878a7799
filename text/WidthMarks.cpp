// WidthMarks.cpp — keeping, finding and carrying over the remembered width sums of a line.
#include "text/WidthMarks.h"

#include "platform/Strings.h"
#include "text/TextPlaceholder.h"

#include <algorithm>
#include <optional>

namespace {

std::uint64_t Mixed(std::uint64_t h, std::uint64_t value) noexcept {
    // splitmix64's finaliser: every input bit reaches every output bit.
    h ^= value + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBULL;
    h ^= h >> 31;
    return h;
}

std::uint64_t Pair(int a, int b) noexcept {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

/// The label of a placeholder segment, which its width is measured from; its own span otherwise.
DataRange MeasuredSpan(const TextSegment& s) {
    if (s.Type == TextSegment::kTypePlaceholder)
        if (const auto* placeholder = dynamic_cast<const TextPlaceholder*>(&s)) return placeholder->textRange;
    return DataRange(s.offset(), s.length());
}

/// `hash` moved past `s`: everything a segment's width follows from but its characters (which the
/// line vouches for) and the font (which the marks are kept for). Once per segment of a long line
/// on every key typed in it, so a single mix unless the segment is a placeholder.
std::uint64_t Hashed(std::uint64_t hash, const TextSegment& s, const DataRange& measured) noexcept {
    const std::uint64_t style = static_cast<std::uint64_t>(s.Type) | (s.bold ? 0x100U : 0U) |
                                (s.italic ? 0x200U : 0U) | (s.underline ? 0x400U : 0U);
    hash = Mixed(hash, Pair(s.offset(), s.length()) ^ (style * 0xD6E8FEB86659FD93ULL));
    if (s.Type == TextSegment::kTypePlaceholder)
        hash = Mixed(hash, Pair(measured.offset(), measured.length()));
    return hash;
}

/// `width` as the float that holds it exactly, or nil.
std::optional<float> Exactly(double width) noexcept {
    const auto narrow = static_cast<float>(width);
    return static_cast<double>(narrow) == width ? std::optional<float>(narrow) : std::nullopt;
}

} // namespace

WidthMark WidthMarks::Start() noexcept {
    return WidthMark{};
}

void WidthMarks::Advance(WidthMark& m, const TextSegment& s, double width, bool kept) noexcept {
    const DataRange measured = MeasuredSpan(s);
    m.hash = Hashed(m.hash, s, measured);
    ++m.segment;
    m.end = std::max({m.end, s.EndOffset(), measured.EndOffset()});
    m.x += width;
    m.kept = m.kept && kept;
    m.reach = std::max(m.reach, m.x);
}

void WidthMarks::UseFont(const InternedString& font, int size) {
    if ((mFont == font || EqualsIgnoreCase(mFont, font)) && mSize == size) return;
    mMarks.clear();
    mFont = font;
    mSize = size;
}

void WidthMarks::DropAfterSegment(int index) noexcept {
    while (!mMarks.empty() && mMarks.back().segment > index) mMarks.pop_back();
}

void WidthMarks::DropAfterOffset(int offset) noexcept {
    const auto from = std::upper_bound(mMarks.begin(), mMarks.end(), offset,
                                       [](int at, const WidthMark& m) { return at < m.offset; });
    mMarks.erase(from, mMarks.end());
}

void WidthMarks::Offer(const WidthMark& m) {
    if (!mMarks.empty() && mMarks.back().segment >= m.segment) {
        // The same sums again; a walk that kept every width makes a mark that stands for hit
        // testing and painting too.
        const auto at = std::lower_bound(mMarks.begin(), mMarks.end(), m.segment,
                                         [](const WidthMark& w, int segment) { return w.segment < segment; });
        if (at != mMarks.end() && at->segment == m.segment && m.kept && !at->kept && at->offset == m.offset)
            *at = m;
        return;
    }
    const int lastSegment = mMarks.empty() ? 0 : mMarks.back().segment;
    const int lastOffset = mMarks.empty() ? 0 : mMarks.back().offset;
    if (m.segment > lastSegment && m.offset >= lastOffset + kStretch && m.end <= m.offset)
        mMarks.push_back(m);
}

std::vector<float> WidthMarks::TakeWidths(const SegmentList& words, int goodBelow) {
    DropAfterOffset(goodBelow);
    std::vector<float> widths;
    if (mMarks.empty() || static_cast<std::size_t>(mMarks.back().segment) > words.size()) {
        mMarks.clear();
        return widths;
    }
    // Floats, as a long line has millions of segments: a font's advances are whole 64ths of a
    // pixel, which a float holds exactly; the widths stop before the first it would not.
    const auto count = static_cast<std::size_t>(mMarks.back().segment);
    widths.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const TextSegment& s = *words[i];
        const bool inFont =
            (s.lastFont == mFont || EqualsIgnoreCase(s.lastFont, mFont)) && s.lastSize == mSize;
        const std::optional<float> width = Exactly(inFont ? s.width : -1);
        if (!width) {
            DropAfterSegment(static_cast<int>(i));
            widths.resize(mMarks.empty() ? 0 : static_cast<std::size_t>(mMarks.back().segment));
            break;
        }
        widths.push_back(*width);
    }
    if (widths.empty()) mMarks.clear();
    return widths;
}

void WidthMarks::GiveWidths(const SegmentList& made, const std::vector<float>& widths) {
    // Each mark in turn: the new segments before it must be the old ones, span, kind and style,
    // which the chained hash tells, and start a segment where the old ones did. The first mark
    // that disagrees ends the run. Widths are given on the way, in one pass over the segments,
    // and taken back from the stretch after the last mark that agreed.
    std::uint64_t hash = 0;
    int end = 0;
    std::size_t at = 0;
    std::size_t confirmed = 0;
    std::size_t kept = 0;
    for (const WidthMark& m : mMarks) {
        const auto until = static_cast<std::size_t>(m.segment);
        if (until >= made.size() || until > widths.size()) break;
        for (; at < until; ++at) {
            TextSegment& s = *made[at];
            const DataRange measured = MeasuredSpan(s);
            hash = Hashed(hash, s, measured);
            end = std::max({end, s.EndOffset(), measured.EndOffset()});
            s.width = widths[at];
            s.lastFont = mFont;
            s.lastSize = mSize;
        }
        // Characters read from past the mark may have changed since.
        if (hash != m.hash || end > m.offset || made[until]->offset() != m.offset) break;
        confirmed = until;
        ++kept;
    }
    mMarks.resize(kept);
    for (std::size_t i = confirmed; i < at; ++i) made[i]->width = -1;
}
