// LineList.cpp — chunked storage of a line table's lines with offsets relative to chunk bases.
#include "text/LineList.h"

#include <algorithm>

// Clear runs here so that every line still held elsewhere has its stored offset turned back from
// chunk-relative to absolute and no longer points at a chunk that is about to be freed.
LineList::~LineList() {
    Clear();
}

// The absolute offset is read while the line still has its old chunk (or none), then stored
// relative to the new chunk's base: a line at 1000 attached to a chunk with base 800 stores 200.
void LineList::Attach(TextLine& line, const LineChunk& chunk) noexcept {
    const int absolute = line.offset();
    line.mChunk = &chunk;
    chunk.longestKnown = false;
    line.DataRange::setOffset(absolute - chunk.base);
}

// The reverse of Attach: a stored 200 under a chunk base of 800 becomes a stored 1000. The old
// chunk's longest length is marked unknown because it loses this line.
void LineList::Detach(TextLine& line) noexcept {
    const int absolute = line.offset();
    if (line.mChunk) line.mChunk->longestKnown = false;
    line.mChunk = nullptr;
    line.DataRange::setOffset(absolute);
}

std::size_t LineList::ChunkOf(int index) const {
    // Painting, highlighting and the table's own walks read neighbouring lines one after
    // another, so the chunk of the last look-up and the one after it answer most calls.
    if (mLastChunk < mChunks.size()) {
        const LineChunk& last = *mChunks[mLastChunk];
        // Only the upper end of the next chunk needs checking: an index past the end of the last
        // chunk is at or after the next chunk's firstLine.
        if (index >= last.firstLine) {
            if (index < last.firstLine + static_cast<int>(last.lines.size())) return mLastChunk;
            const std::size_t next = mLastChunk + 1;
            if (next < mChunks.size() &&
                index < mChunks[next]->firstLine + static_cast<int>(mChunks[next]->lines.size())) {
                mLastChunk = next;
                return next;
            }
        }
    }
    // upper_bound finds the first chunk whose firstLine is above the index, and the one before it
    // holds the line. With firstLine values 0, 256 and 512, index 300 gives position 2, so chunk
    // 1.
    const auto it =
        std::upper_bound(mChunks.begin(), mChunks.end(), index,
                         [](int i, const std::unique_ptr<LineChunk>& c) { return i < c->firstLine; });
    mLastChunk = static_cast<std::size_t>(it - mChunks.begin()) - 1;
    return mLastChunk;
}

// No range check; callers outside 0..Count-1 must use Get.
const std::shared_ptr<TextLine>& LineList::operator[](int index) const {
    const LineChunk& chunk = *mChunks[ChunkOf(index)];
    return chunk.lines[static_cast<std::size_t>(index - chunk.firstLine)];
}

std::shared_ptr<TextLine> LineList::Get(int index) const {
    if (index < 0 || index >= mCount) return nullptr;
    return (*this)[index];
}

void LineList::Renumber(std::size_t from) noexcept {
    // Numbering resumes after the chunk before `from`: one with firstLine 256 and 300 lines makes
    // `from` start at 556.
    int first =
        from == 0 ? 0 : mChunks[from - 1]->firstLine + static_cast<int>(mChunks[from - 1]->lines.size());
    for (std::size_t c = from; c < mChunks.size(); ++c) {
        mChunks[c]->firstLine = first;
        first += static_cast<int>(mChunks[c]->lines.size());
    }
}

void LineList::SplitIfLarge(std::size_t c) {
    // Example: a chunk of 700 lines keeps 256 and yields pieces of 256 and 188 lines. A chunk of
    // exactly 512 is left whole.
    if (mChunks[c]->lines.size() <= 2 * static_cast<std::size_t>(kChunkLines)) return;
    LineChunk& big = *mChunks[c];
    std::vector<std::unique_ptr<LineChunk>> pieces;
    // The first kChunkLines stay; the rest go to new chunks with the same base, so their
    // relative offsets stay valid as they are.
    for (std::size_t from = kChunkLines; from < big.lines.size(); from += kChunkLines) {
        auto piece = std::make_unique<LineChunk>();
        piece->base = big.base;
        const std::size_t to = std::min(big.lines.size(), from + kChunkLines);
        piece->lines.assign(std::make_move_iterator(big.lines.begin() + static_cast<std::ptrdiff_t>(from)),
                            std::make_move_iterator(big.lines.begin() + static_cast<std::ptrdiff_t>(to)));
        for (const auto& line : piece->lines) line->mChunk = piece.get();
        pieces.push_back(std::move(piece));
    }
    // The tail was moved out into the pieces, so only the moved-from pointers are cut off here.
    big.lines.resize(kChunkLines);
    big.longestKnown = false;
    mChunks.insert(mChunks.begin() + static_cast<std::ptrdiff_t>(c) + 1,
                   std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
}

void LineList::MergeIfSmall(std::size_t c) {
    if (c >= mChunks.size()) return;
    LineChunk& small = *mChunks[c];
    if (small.lines.empty()) {
        mChunks.erase(mChunks.begin() + static_cast<std::ptrdiff_t>(c));
        return;
    }
    // With kChunkLines 256 a chunk is small below 64 lines. A lone chunk has no neighbour, so it
    // stays whatever its size.
    if (small.lines.size() >= static_cast<std::size_t>(kChunkLines / 4) || mChunks.size() < 2) return;
    // Into the neighbour before it when that one has room, else take in the one after it.
    std::size_t into = c;
    std::size_t from = c + 1;
    // Either way the chunk with the lower index receives the lines, so `into` stays valid after
    // `from` is erased.
    if (c > 0 &&
        mChunks[c - 1]->lines.size() + small.lines.size() <= 2 * static_cast<std::size_t>(kChunkLines)) {
        into = c - 1;
        from = c;
    } else if (from >= mChunks.size() ||
               mChunks[from]->lines.size() + small.lines.size() > 2 * static_cast<std::size_t>(kChunkLines)) {
        return;
    }
    LineChunk& target = *mChunks[into];
    LineChunk& source = *mChunks[from];
    target.longestKnown = false;
    // Each moved line is re-based: relative 40 under source base 5000 is absolute 5040, stored as
    // 1040 under target base 4000.
    for (auto& line : source.lines) {
        const int absolute = source.base + line->DataRange::offset();
        line->mChunk = &target;
        line->DataRange::setOffset(absolute - target.base);
        target.lines.push_back(std::move(line));
    }
    mChunks.erase(mChunks.begin() + static_cast<std::ptrdiff_t>(from));
}

void LineList::Insert(int index, std::vector<std::shared_ptr<TextLine>> added) {
    if (added.empty()) return;
    BlockMarkChanges::Note(index); // the lines from there on move
    // The first chunk takes the first added line's offset as base, so that line's stored offset
    // becomes 0.
    if (mChunks.empty()) {
        auto chunk = std::make_unique<LineChunk>();
        chunk->base = added.front()->offset();
        mChunks.push_back(std::move(chunk));
    }
    std::size_t c;
    std::size_t position;
    // An index at or past Count puts the lines after the last line of the last chunk.
    if (index >= mCount) {
        c = mChunks.size() - 1;
        position = mChunks[c]->lines.size();
    } else {
        c = ChunkOf(index);
        position = static_cast<std::size_t>(index - mChunks[c]->firstLine);
    }
    LineChunk& chunk = *mChunks[c];
    for (const auto& line : added) Attach(*line, chunk);
    // Moved, not copied: a copy of a shared pointer is an atomic increment, and a document
    // being opened brings a million lines.
    chunk.lines.insert(chunk.lines.begin() + static_cast<std::ptrdiff_t>(position),
                       std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    mCount += static_cast<int>(added.size());
    // Splitting inserts the new chunks after `c`, and Renumber from `c` numbers them and every
    // later chunk, whose firstLine values all moved by the count added.
    SplitIfLarge(c);
    Renumber(c);
}

void LineList::Append(const std::shared_ptr<TextLine>& line) {
    BlockMarkChanges::Note(mCount);
    // 2 * kChunkLines, 512 lines, is the most a chunk gets through Append.
    if (!mChunks.empty() && mChunks.back()->lines.size() < 2 * static_cast<std::size_t>(kChunkLines)) {
        LineChunk& chunk = *mChunks.back();
        Attach(*line, chunk);
        chunk.lines.push_back(line);
        ++mCount;
        return;
    }
    // A full last chunk is not split: appending starts a new one, so a table built line by
    // line ends up in full chunks.
    auto chunk = std::make_unique<LineChunk>();
    chunk->base = line->offset();
    // The new chunk's base is its first line's offset, so that line stores 0.
    chunk->firstLine = mCount;
    Attach(*line, *chunk);
    chunk->lines.push_back(line);
    mChunks.push_back(std::move(chunk));
    ++mCount;
}

void LineList::Erase(int first, int end) {
    first = std::max(first, 0);
    end = std::min(end, mCount);
    if (first >= end) return;
    BlockMarkChanges::Note(first); // the lines from there on move
    std::size_t c = ChunkOf(first);
    const std::size_t firstChunk = c;
    int remaining = end - first;
    // Example: chunks of 256 lines, erasing 250..599 takes 6 lines from chunk 0, all of chunk 1
    // and 88 of chunk 2. `c` ends one past the last chunk touched.
    std::size_t position = static_cast<std::size_t>(first - mChunks[c]->firstLine);
    while (remaining > 0) {
        LineChunk& chunk = *mChunks[c];
        const std::size_t take = std::min(chunk.lines.size() - position, static_cast<std::size_t>(remaining));
        const auto from = chunk.lines.begin() + static_cast<std::ptrdiff_t>(position);
        const auto to = from + static_cast<std::ptrdiff_t>(take);
        for (auto it = from; it != to; ++it) Detach(**it);
        chunk.lines.erase(from, to);
        remaining -= static_cast<int>(take);
        position = 0;
        ++c;
    }
    mCount -= end - first;
    // Chunks emptied in the middle of the run go first; then the ones at its two ends may be
    // small enough to merge.
    const auto firstEmpty =
        std::remove_if(mChunks.begin() + static_cast<std::ptrdiff_t>(firstChunk),
                       mChunks.begin() + static_cast<std::ptrdiff_t>(c),
                       [](const std::unique_ptr<LineChunk>& k) { return k->lines.empty(); });
    mChunks.erase(firstEmpty, mChunks.begin() + static_cast<std::ptrdiff_t>(c));
    // The chunk after the run is merged first: merging firstChunk first could erase a chunk and
    // shift the index of the one after it.
    if (firstChunk + 1 < mChunks.size()) MergeIfSmall(firstChunk + 1);
    MergeIfSmall(firstChunk);
    // Chunk indices changed, so the remembered look-up position is reset to the start.
    mLastChunk = 0;
    // Renumbering starts one chunk early because firstChunk may have been merged into the chunk
    // before it.
    if (!mChunks.empty()) Renumber(firstChunk > 0 ? firstChunk - 1 : 0);
}

void LineList::Clear() {
    BlockMarkChanges::Note(0);
    for (auto& chunk : mChunks)
        for (auto& line : chunk->lines) Detach(*line);
    mChunks.clear();
    mCount = 0;
    mLastChunk = 0;
}

void LineList::Shift(int first, int delta) {
    if (delta == 0 || first >= mCount) return;
    first = std::max(first, 0);
    std::size_t c = ChunkOf(first);
    LineChunk& chunk = *mChunks[c];
    const std::size_t position = static_cast<std::size_t>(first - chunk.firstLine);
    // When `first` opens its chunk, every line in the chunk moves, and changing the base moves
    // them all at once, whatever their stored offsets.
    if (position == 0) {
        chunk.base += delta;
    } else {
        // Otherwise only the stored offsets of the lines from `position` to the end of this chunk
        // change: at most 511 lines are written, plus one base per later chunk.
        for (std::size_t p = position; p < chunk.lines.size(); ++p) {
            TextLine& line = *chunk.lines[p];
            line.DataRange::setOffset(line.DataRange::offset() + delta);
        }
    }
    for (++c; c < mChunks.size(); ++c) mChunks[c]->base += delta;
}

int LineList::LastLineAtOrBefore(int offset) const {
    if (mChunks.empty()) return -1;
    // The last chunk whose first line starts at or before the offset, then the last line in it.
    const auto chunkIt = std::upper_bound(mChunks.begin(), mChunks.end(), offset,
                                          [](int o, const std::unique_ptr<LineChunk>& c) {
                                              // A chunk's first offset is its base plus its first
                                              // line's relative offset. This relies on chunks in
                                              // the list never being empty.
                                              return o < c->base + c->lines.front()->DataRange::offset();
                                          });
    if (chunkIt == mChunks.begin()) return -1;
    const LineChunk& chunk = **(chunkIt - 1);
    const int relative = offset - chunk.base;
    // Example: offset 1040 in a chunk with base 1000 and relative offsets 0, 20 and 50 gives
    // relative 40. upper_bound stops at 50, so the answer is firstLine + 1.
    const auto lineIt = std::upper_bound(
        chunk.lines.begin(), chunk.lines.end(), relative,
        [](int r, const std::shared_ptr<TextLine>& line) { return r < line->DataRange::offset(); });
    return chunk.firstLine + static_cast<int>(lineIt - chunk.lines.begin()) - 1;
}

int LineList::LongestLine() const {
    int longest = -1;
    const LineChunk* holder = nullptr;
    for (const auto& chunk : mChunks) {
        // Only chunks whose longestKnown was cleared by a join, a leave, a merge or a split are
        // measured again here.
        if (!chunk->longestKnown) {
            chunk->longestLength = -1;
            for (const auto& line : chunk->lines)
                chunk->longestLength = std::max(chunk->longestLength, line->length());
            chunk->longestKnown = true;
        }
        // A strict comparison keeps the earliest chunk on ties, and the scan below then returns
        // that chunk's first line of that length.
        if (chunk->longestLength > longest) {
            longest = chunk->longestLength;
            holder = chunk.get();
        }
    }
    if (!holder) return -1;
    for (std::size_t p = 0; p < holder->lines.size(); ++p)
        if (holder->lines[p]->length() == longest) return holder->firstLine + static_cast<int>(p);
    return -1;
}
