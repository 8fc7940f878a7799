// LineList.h — the ordered lines of one line table, kept in chunks of a few hundred lines. Each
// chunk holds the base from which its lines count their offsets and the index of its first line,
// so moving every line below an edit rewrites the lines after it in one chunk and one number per
// later chunk, and adding or removing lines moves at most one chunk's worth of lines. On a
// document of a million lines a keystroke then costs microseconds, not a walk over the table.
#pragma once
#include "text/TextLine.h"

#include <memory>
#include <vector>

struct LineChunk {
    int base = 0;      /// absolute offset from which the chunk's lines count their own
    int firstLine = 0; /// index of the chunk's first line in the whole list
    std::vector<std::shared_ptr<TextLine>> lines; /// invariant: not empty while the chunk is in a list
    /// The greatest length of the chunk's lines, valid while longestKnown. A line that changes
    /// length, joins or leaves the chunk clears longestKnown, so finding the table's longest line
    /// measures only the chunks an edit touched.
    mutable int longestLength = -1;
    mutable bool longestKnown = false;
};

class LineList {
public:
    /// A chunk grows to twice this before it is split, and is merged into a neighbour when it
    /// falls below a quarter of it.
    static constexpr int kChunkLines = 256;

    LineList() = default;
    /// Lines that outlive the list keep the offset they had last.
    ~LineList();
    LineList(const LineList&) = delete; // the lines point back at this list's chunks
    LineList& operator=(const LineList&) = delete;

    [[nodiscard]] int Count() const noexcept { return mCount; }
    /// The line at `index`; 0 <= index < Count.
    [[nodiscard]] const std::shared_ptr<TextLine>& operator[](int index) const;
    /// The line at `index`, nil outside 0..Count-1.
    [[nodiscard]] std::shared_ptr<TextLine> Get(int index) const;
    /// Puts `added` before the line at `index` (0..Count), in order. Each line keeps the
    /// absolute offset it has; the lines after them are not moved.
    void Insert(int index, std::vector<std::shared_ptr<TextLine>> added);
    void Append(const std::shared_ptr<TextLine>& line);
    /// Takes out the lines first..end-1, which keep the offsets they had.
    void Erase(int first, int end);
    void Clear();
    /// Moves the lines from `first` to the last by `delta` characters.
    void Shift(int first, int delta);
    /// The last line whose offset is not above `offset`; -1 when there is none. Expects the
    /// offsets to rise from line to line, as they do whenever the table is consistent.
    [[nodiscard]] int LastLineAtOrBefore(int offset) const;
    /// The first line of the greatest length; -1 for an empty list. Costs one step per chunk
    /// plus the lines of the chunks changed since the last call.
    [[nodiscard]] int LongestLine() const;

    /// Calls `visit(index, line)` (line a shared_ptr) for the lines first..end-1 in order while
    /// it returns true. The visit must not add or remove lines.
    template <class Visit> void ForEach(int first, int end, Visit&& visit) const {
        if (first < 0) first = 0;
        if (end > mCount) end = mCount;
        if (first >= end) return;
        std::size_t c = ChunkOf(first);
        int index = first;
        while (index < end) {
            const LineChunk& chunk = *mChunks[c];
            for (std::size_t p = static_cast<std::size_t>(index - chunk.firstLine);
                 p < chunk.lines.size() && index < end; ++p, ++index)
                if (!visit(index, chunk.lines[p])) return;
            ++c;
        }
    }

private:
    /// The chunk that holds line `index` (0 <= index < Count).
    [[nodiscard]] std::size_t ChunkOf(int index) const;
    static void Attach(TextLine& line, const LineChunk& chunk) noexcept;
    static void Detach(TextLine& line) noexcept;
    /// Recomputes firstLine from chunk `from` on.
    void Renumber(std::size_t from) noexcept;
    /// Splits chunk `c` into chunks of kChunkLines when it has grown past twice that.
    void SplitIfLarge(std::size_t c);
    /// Merges chunk `c` into a neighbour when it is small and the two fit one chunk; drops it
    /// when empty.
    void MergeIfSmall(std::size_t c);

    std::vector<std::unique_ptr<LineChunk>> mChunks; /// in line order; empty exactly when mCount is 0
    int mCount = 0;
    mutable std::size_t mLastChunk = 0; /// where the last look-up ended; sequential reads start there
};
