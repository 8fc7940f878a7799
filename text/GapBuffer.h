// GapBuffer.h — the whole text of one document: characters with a movable gap, so a run of
// edits at one place moves no text but the characters between the old and the new gap.
//
// A long document is held in blocks of a few hundred thousand characters, each a gap buffer of
// its own, so the first edit after a jump moves the characters of one block rather than of the
// whole document. A block always ends with a whole line break (the last block excepted), so a
// line never spans two blocks and every line reads in place; a document below one block's size
// is one block, laid out exactly as a single gap buffer.
#pragma once
#include "platform/Strings.h"
#include "text/IBufferStorage.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class GapBuffer {
public:
    /// Characters a block holds after setText; a block splits when edits make it four times as long.
    static constexpr int kBlockChars = 512 * 1024;

    /// An empty buffer on an empty store.
    GapBuffer() : GapBuffer(kBlockChars) {}
    /// The same with blocks of `blockChars` (at least 2) characters; small blocks let tests
    /// reach the block boundaries with short texts.
    explicit GapBuffer(int blockChars);
    virtual ~GapBuffer() = default;
    GapBuffer(const GapBuffer&) = delete; // owns its store; a document is never duplicated by copy
    GapBuffer& operator=(const GapBuffer&) = delete;

    /// Inserts `text` before the character at `offset` (0..Length).
    virtual void insert(int offset, StringView text);
    /// The `length` characters from `offset`, cut at the end of the text; "" when length < 1
    /// or the buffer is empty. Raises OutOfBoundsException for an offset outside 0..Length.
    [[nodiscard]] virtual String getText(int offset, int length) const;
    /// The same run as getText, read in place as the part before the gap and the part after
    /// it (either may be empty): valid until the buffer next changes. A run within one line
    /// always reads in place; one that spans blocks is read from a copy the buffer keeps until
    /// its next change.
    [[nodiscard]] std::pair<StringView, StringView> Runs(int offset, int length) const;
    /// The same run in place as every stretch of it that lies in one piece of memory, in order;
    /// valid until the buffer next changes. For walks over many lines.
    [[nodiscard]] std::vector<StringView> Pieces(int offset, int length) const;
    /// The same stretches as Pieces, handed to `visit` one at a time until it returns False, so
    /// that a walk which may stop early, such as a search, reads no further than it needs.
    virtual void VisitPieces(int offset, int length, const std::function<bool(StringView)>& visit) const;
    /// The offset of the first occurrence of `text` starting at or after `offset`, or -1 (also for
    /// an empty text or an offset outside 0..Length). Characters are compared one by one, letter
    /// case folded when `ignoreCase` is set; an occurrence may span blocks. The text is read in
    /// place, through VisitPieces, only as far as the occurrence.
    [[nodiscard]] int IndexOf(StringView text, int offset, bool ignoreCase) const;
    /// Makes `text` the whole content.
    virtual void setText(StringView text);
    /// Adds `text` at the end in blocks of its own, as a document being loaded in pieces
    /// grows; the same text as insert(Length(), text) without growing the last block.
    void Append(StringView text);
    /// Replaces the `length` characters at `offset` by `text`; a length running past the end
    /// takes the characters up to the end. Raises OutOfBoundsException for an offset outside
    /// 0..Length or a negative length, before anything changes.
    virtual void replace(int offset, int length, StringView text);
    /// `replace(offset, length, "")` and True; False without a change for an offset outside
    /// 0..Length, a negative length or an empty buffer.
    virtual bool remove(int offset, int length);
    /// The character at `offset` as a one-character string; "" outside 0..Length-1.
    [[nodiscard]] virtual String getCharAt(int offset) const;
    /// The low-order 8 bits of the character at `offset`; 0 outside 0..Length-1.
    [[nodiscard]] virtual int getByteAt(int offset) const;

    /// The gap of the block the last edit was in.
    [[nodiscard]] int GapLength() const noexcept { return mgapEnd - gapStart; }
    /// Number of characters of the text.
    [[nodiscard]] int Length() const noexcept { return mLength; }
    /// "buffer physical: P, logical: L, gap: G, lastOp µs: 0" for diagnostics; P and G add up
    /// the blocks.
    [[nodiscard]] String Stats() const;

protected:
    /// Moves the gap to `offset` (0..Length), shifting only the characters in between within
    /// the block that holds the offset.
    virtual void placeGap(int offset);
    /// Rebuilds the current block's store when its gap is too small for `count` characters or
    /// has grown wasteful (see the .cpp for the sizes).
    virtual void ensureBufferSize(int count);
    /// Raises OutOfBoundsException unless 0 <= offset <= Length.
    virtual void checkBounds(int offset) const;
    /// The factory of stores: a new zero-filled store of `size` characters.
    [[nodiscard]] virtual std::unique_ptr<IBufferStorage> getBufferStorage(int size) const;

    [[nodiscard]] int gapEnd() const noexcept { return mgapEnd; }
    /// Clamped at the physical size, so a removal running past the end stops there.
    void setGapEnd(int value) noexcept;

    // The current block: the one the last edit or gap move was in.
    std::unique_ptr<IBufferStorage> buffer; /// invariant: never empty
    int gapStart = 0;                       /// invariant: 0 <= gapStart <= gapEnd <= buffer->Size()

private:
    /// A block other than the current one; the current block's entry has no store, its
    /// fields being `buffer`, `gapStart` and `mgapEnd`.
    struct Block {
        std::unique_ptr<IBufferStorage> store;
        int gapStart = 0;
        int gapEnd = 0;
    };
    /// A block's store and gap, wherever it is kept.
    struct BlockRef {
        const IBufferStorage* store;
        int gapStart;
        int gapEnd;
    };

    [[noreturn]] void raiseBounds(long long index) const;
    [[nodiscard]] int BlockCount() const noexcept { return static_cast<int>(mBlocks.size()); }
    [[nodiscard]] BlockRef BlockAt(int block) const noexcept;
    [[nodiscard]] int BlockLength(int block) const noexcept { return mStarts[block + 1] - mStarts[block]; }
    /// The block that holds `offset` (0..Length): at a boundary the later block, at the end the last.
    [[nodiscard]] int BlockOf(int offset) const noexcept;
    /// The character at `offset` of the text; the offset lies in 0..Length-1.
    [[nodiscard]] char32_t CharAt(int offset) const noexcept;
    /// Makes block `block` the current one.
    void Activate(int block);
    /// The edit of one block: `length` characters at `local` (inside the block) replaced.
    void ReplaceInBlock(int block, int local, int length, StringView text);
    /// Moves the current block's gap to `local` (0..its length).
    void MoveGap(int local);
    /// Puts `text` in fresh blocks at `at`, cut after line breaks near kBlockChars.
    void InsertBlocks(int at, StringView text);
    void EraseBlock(int block);
    /// Restores the block rules around `block` after an edit: no empty block (but a lone one),
    /// every block but the last ends with a whole line break, and none is far beyond its size.
    /// `headChanged` and `tailChanged` say whether the edit reached the block's first or last
    /// character.
    void Tidy(int block, bool headChanged, bool tailChanged);
    /// Calls `visit(piece)` for every stretch of the run in one piece of memory, in order, until
    /// it returns False.
    template <class Visit> void ForEachPiece(int offset, int length, Visit&& visit) const;
    /// Pulls the head of the block after `block` into it until their boundary follows a whole
    /// line break, dropping blocks that empty.
    void Mend(int block);
    /// Cuts a block that edits made far longer than kBlockChars after a line break.
    void SplitIfLong(int block);
    /// Where a block cut at or after `from` in `text` falls: just after the first line break
    /// there (after the LF of a CR LF), or npos.
    [[nodiscard]] static std::size_t CutAfterBreak(StringView text, std::size_t from);
    /// Forgets the copies Runs made.
    void Changed() noexcept { mCopies.clear(); }

    int mgapEnd = 0;
    int mBlockChars = kBlockChars;
    int mLength = 0;
    std::vector<Block> mBlocks{1};  /// in text order; invariant: never empty
    std::vector<int> mStarts{0, 0}; /// offset of each block's first character, then Length
    /// Per block: long, but holding no line break to cut after; cleared when one is typed in.
    std::vector<bool> mUncuttable{false};
    int mCurrent = 0; /// index of the block held in buffer/gapStart/mgapEnd
    /// Runs spanning blocks, read from copies: by offset and length, until the next change.
    mutable std::map<std::pair<int, int>, String> mCopies;
};
