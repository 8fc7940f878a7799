// WidthMarks.h — the running sums of a line's segment widths, remembered at a segment start about
// every stretch of characters, so that painting, placing the caret and hit testing far along a
// long line start from a sum already known near what they need instead of at the first character.
//
// A mark speaks only for the segments before it, as they stand: it holds the sum of their widths
// in the marks' font and size (the width a segment keeps, or else the one it measures as) in the
// very order and precision (double) in which painting, measuring an offset and hit testing add
// them up, so starting from a mark gives the same figures as walking from the line's start. A
// float would not do: past about 2^21 pixels its step is a quarter pixel, and the sums of a line
// of a million characters would drift by thousands of pixels. Whoever changes what one of those
// segments measures as, or replaces the segments, drops the marks after it. Measuring an offset
// keeps the widths it measures only where painting would measure the same, so the marks it takes
// may stand past segments that keep none; only a mark past kept widths alone stands for what hit
// testing and painting read.
#pragma once
#include "text/InternedString.h"
#include "text/LineSyntax.h"

#include <cstdint>
#include <vector>

class TextSegment;

/// Where one mark stands and what the segments before it add up to.
struct WidthMark {
    int segment = 0;        /// index of the first segment after the mark
    int offset = 0;         /// that segment's offset in the line
    int end = 0;            /// the furthest character the segments before it read up to (exclusive)
    double x = 0;           /// the widths before it, added up in order
    double reach = 0;       /// the largest of the sums 0, ..., x: no segment before ends right of it
    std::uint64_t hash = 0; /// the spans, kinds and styles of the segments before it, chained
    bool kept = true;       /// every segment before it keeps its width; true for a prefix of the marks
};

class WidthMarks {
public:
    /// Characters between two marks at least; a walk from a mark measures about this many at most
    /// before it reaches what it needs.
    static constexpr int kStretch = 1024;

    /// The state before the first segment of a line.
    [[nodiscard]] static WidthMark Start() noexcept;
    /// Moves `m` past `s` (the segment at `m.segment`), which measures `width` and keeps it or
    /// not; `offset` is left for the caller to set to where the next segment starts.
    static void Advance(WidthMark& m, const TextSegment& s, double width, bool kept) noexcept;

    [[nodiscard]] bool empty() const noexcept { return mMarks.empty(); }
    void Clear() noexcept { mMarks.clear(); }
    /// Marks taken in another font or size than (`font`, `size`) are forgotten; later marks are
    /// taken in that one.
    void UseFont(const InternedString& font, int size);
    /// Forgets the marks after segment `index`: its width changed.
    void DropAfterSegment(int index) noexcept;
    /// Forgets the marks that cover characters from `offset` on: they changed.
    void DropAfterOffset(int offset) noexcept;
    /// Keeps `m` when it lies a stretch or more past the last mark and no segment before it reads
    /// characters from its offset on, or in place of the mark at the same segment; `m` must
    /// describe the segments in front of it as they stand.
    void Offer(const WidthMark& m);

    /// The last mark that `words` still fits (a segment starts there) and that a walk of `words` with
    /// `reached(mark)` true may start at; `reached` must hold for a prefix of the marks only.
    /// Nil when none does.
    template <class Reached>
    [[nodiscard]] const WidthMark* LastWhere(const SegmentList& words, Reached&& reached) const {
        std::size_t lo = 0;
        std::size_t hi = mMarks.size();
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (reached(mMarks[mid]))
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo == 0) return nullptr;
        const WidthMark& m = mMarks[lo - 1];
        const auto at = static_cast<std::size_t>(m.segment);
        return at < words.size() && words[at]->offset() == m.offset ? &m : nullptr;
    }

    /// The widths of the segments of `words` the marks cover (-1 where one keeps none in the
    /// marks' font), once the marks that reach past `goodBelow` are dropped: what a new
    /// segmentation of the same characters may take over.
    [[nodiscard]] std::vector<float> TakeWidths(const SegmentList& words, int goodBelow);
    /// Gives `widths` (from TakeWidths, on the segments these marks were taken on) to the leading
    /// segments of `made` that are made alike, as far as a mark confirms it, and keeps only the
    /// marks so confirmed.
    void GiveWidths(const SegmentList& made, const std::vector<float>& widths);

private:
    std::vector<WidthMark> mMarks; /// in line order; each is kStretch characters or more past the one before
    InternedString mFont;          /// in which the widths before every mark were measured
    int mSize = 0;
};
