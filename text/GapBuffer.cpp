// GapBuffer.cpp — gap placement, growth, blocks and the bounds rule of the document text.
#include "text/GapBuffer.h"

#include "platform/Exceptions.h"
#include "text/MemoryBlockStorageWide.h"

#include <algorithm>
#include <iterator>

namespace {
// A gap below kMinGap grows to kGrowGap; one above kGrowGap shrinks back. For long blocks
// both bounds scale with the block (a sixteenth of it), because a rebuild copies the whole
// block: with a fixed gap, typing in a long one would copy it every couple of hundred
// keystrokes. Up to a few thousand characters the fixed sizes rule.
constexpr int kMinGap = 32;
constexpr int kGrowGap = 256;
constexpr int kSlackDivisor = 16;
/// A block is cut when edits make it this many times kBlockChars long.
constexpr int kSplitFactor = 4;

constexpr char32_t kCR = 0x0D;
constexpr char32_t kLF = 0x0A;

// Either character alone counts as a break; callers pair a CR with the LF that follows it.
bool IsBreak(char32_t c) noexcept {
    return c == kCR || c == kLF;
}

/// The gap a block made from `length` characters starts with: none for a short one, so a
/// short document keeps no slack it may never use.
int SlackFor(int length) noexcept {
    // Example: 8192 characters get 8192 / 16 = 512 characters of gap, while 4000 characters would
    // get 250, which is below kGrowGap, so they get 0.
    return length / kSlackDivisor >= kGrowGap ? length / kSlackDivisor : 0;
}
} // namespace

// The initial members hold one empty block, block 0, which is current and whose store is this
// zero-size one. getBufferStorage runs in the constructor, where the call resolves to GapBuffer's
// own factory even for a subclass.
GapBuffer::GapBuffer(int blockChars) : buffer(getBufferStorage(0)), mBlockChars(std::max(blockChars, 2)) {}

void GapBuffer::setGapEnd(int value) noexcept {
    mgapEnd = std::min(value, buffer->Size());
}

std::unique_ptr<IBufferStorage> GapBuffer::getBufferStorage(int size) const {
    return std::make_unique<MemoryBlockStorageWide>(size);
}

// Takes a long long so that replace can report an offset plus a negative length, computed without
// int overflow, as it is.
void GapBuffer::raiseBounds(long long index) const {
    throw OutOfBoundsException(U"Tried to access the buffer at invalid index.\nLogic length = " +
                               Str(Length()) + U", index = " + Str(index));
}

void GapBuffer::checkBounds(int offset) const {
    // Length itself passes, as the place for an insert at the end.
    if (offset < 0 || offset > Length()) raiseBounds(offset);
}

// ---------------------------------------------------------------------------------------------
// Blocks

GapBuffer::BlockRef GapBuffer::BlockAt(int block) const noexcept {
    // The current block's entry in mBlocks holds no store, so its store and gap are read from the
    // members instead.
    if (block == mCurrent) return {buffer.get(), gapStart, mgapEnd};
    const Block& b = mBlocks[static_cast<std::size_t>(block)];
    return {b.store.get(), b.gapStart, b.gapEnd};
}

int GapBuffer::BlockOf(int offset) const noexcept {
    const auto last = mStarts.begin() + BlockCount();
    // Only the block starts are searched, not the final Length entry. upper_bound finds the first
    // start beyond offset, and the block before it is taken. Example: with starts 0, 100 and 250
    // and Length 300, offset 100 gives block 1 and offset 300 gives block 2.
    return static_cast<int>(std::upper_bound(mStarts.begin(), last, offset) - mStarts.begin()) - 1;
}

char32_t GapBuffer::CharAt(int offset) const noexcept {
    const int block = BlockOf(offset);
    const BlockRef b = BlockAt(block);
    const int local = offset - mStarts[static_cast<std::size_t>(block)];
    // A local index at or past the gap is read that many characters further on. Example: with
    // gapStart 5 and gapEnd 37, local 5 reads physical index 37.
    const StringView c = b.store->View(local < b.gapStart ? local : local + b.gapEnd - b.gapStart, 1);
    return c.empty() ? 0 : c.front();
}

void GapBuffer::Activate(int block) {
    if (block == mCurrent) return;
    // mCurrent is -1 only inside setText, where the old store is dropped rather than saved back.
    if (mCurrent >= 0) {
        Block& out = mBlocks[static_cast<std::size_t>(mCurrent)];
        out.store = std::move(buffer);
        out.gapStart = gapStart;
        out.gapEnd = mgapEnd;
    }
    Block& in = mBlocks[static_cast<std::size_t>(block)];
    // The entry's store moves into buffer and leaves the entry without one, as BlockAt expects of
    // the current block.
    buffer = std::move(in.store);
    gapStart = in.gapStart;
    mgapEnd = in.gapEnd;
    mCurrent = block;
}

std::size_t GapBuffer::CutAfterBreak(StringView text, std::size_t from) {
    // Example: in "ab\r\ncd" from 1, the CR at 2 is followed by an LF, so the cut is 4. A CR that
    // is the last character gives text.size().
    for (std::size_t i = from; i < text.size(); ++i) {
        if (!IsBreak(text[i])) continue;
        // A CR LF pair stays in one block: both are one line break.
        return text[i] == kCR && i + 1 < text.size() && text[i + 1] == kLF ? i + 2 : i + 1;
    }
    return StringView::npos;
}

void GapBuffer::InsertBlocks(int at, StringView text) {
    std::vector<Block> made;
    std::vector<int> starts;
    std::vector<bool> uncuttable;
    int start = mStarts[static_cast<std::size_t>(at)];
    std::size_t from = 0;
    // A do/while, so even an empty text makes one block; setText("") leaves one empty block.
    do {
        std::size_t to = text.size();
        // A rest longer than mBlockChars is cut after the first break at or beyond mBlockChars
        // characters into it; with no such break, the whole rest becomes one block. Example with
        // mBlockChars 4: "abcdef\nxy\n" gives "abcdef\n" and "xy\n".
        if (text.size() - from > static_cast<std::size_t>(mBlockChars)) {
            const std::size_t cut = CutAfterBreak(text, from + static_cast<std::size_t>(mBlockChars));
            if (cut < text.size()) to = cut;
        }
        const int length = static_cast<int>(to - from);
        // The gap goes after the text: the first edit in the block moves at most the block.
        Block block;
        block.store = getBufferStorage(length + SlackFor(length));
        block.store->setStringValue(0, length, text.substr(from, static_cast<std::size_t>(length)));
        block.gapStart = length;
        block.gapEnd = block.store->Size();
        made.push_back(std::move(block));
        starts.push_back(start);
        // A block this long has no break from mBlockChars on except possibly at its very end, so
        // SplitIfLong would find nothing to cut after; marking it spares that read.
        uncuttable.push_back(length > kSplitFactor * mBlockChars);
        start += length;
        from = to;
    } while (from < text.size());

    const auto position = static_cast<std::ptrdiff_t>(at);
    const int count = static_cast<int>(made.size());
    const int total = static_cast<int>(text.size());
    mBlocks.insert(mBlocks.begin() + position, std::make_move_iterator(made.begin()),
                   std::make_move_iterator(made.end()));
    mUncuttable.insert(mUncuttable.begin() + position, uncuttable.begin(), uncuttable.end());
    mStarts.insert(mStarts.begin() + position, starts.begin(), starts.end());
    // The start of the block that was at `at` (or the Length entry) now follows the new blocks and
    // moves by the inserted length; starts before `at` stay.
    for (std::size_t k = static_cast<std::size_t>(at + count); k < mStarts.size(); ++k) mStarts[k] += total;
    mLength += total;
    // A current block at or after the insertion point moves down by count; the -1 that setText
    // uses stays -1.
    if (mCurrent >= at) mCurrent += count;
}

void GapBuffer::EraseBlock(int block) {
    // The current block's store lives in buffer, so a neighbour is activated first. That moves the
    // store into this entry, and the erase then drops it. This requires a second block to exist.
    if (block == mCurrent) Activate(block > 0 ? block - 1 : block + 1);
    const int length = BlockLength(block);
    const auto position = static_cast<std::ptrdiff_t>(block);
    mBlocks.erase(mBlocks.begin() + position);
    mUncuttable.erase(mUncuttable.begin() + position);
    // The erased block's own start is kept and the next entry dropped: with its characters gone,
    // the following block begins where the erased one did.
    mStarts.erase(mStarts.begin() + position + 1);
    for (std::size_t k = static_cast<std::size_t>(block) + 1; k < mStarts.size(); ++k) mStarts[k] -= length;
    // The erased characters leave the text, so callers erase only blocks that are empty or wholly
    // removed.
    mLength -= length;
    if (mCurrent > block) --mCurrent;
}

void GapBuffer::Mend(int block) {
    // A negative block, which Tidy passes for block 0, does nothing.
    while (block >= 0 && block + 1 < BlockCount()) {
        if (BlockLength(block + 1) == 0) {
            EraseBlock(block + 1);
            continue;
        }
        const int start = mStarts[static_cast<std::size_t>(block) + 1];
        // An empty block counts as not ending in a break, so the next block's first line moves
        // into it.
        const char32_t last = BlockLength(block) > 0 ? CharAt(start - 1) : 0;
        // Example: a block ending in CR before one starting with LF has a CR LF pair split between
        // them, so the LF moves over.
        if (IsBreak(last) && !(last == kCR && CharAt(start) == kLF)) return;
        // The line that starts in the block before runs on into this one: its rest moves over.
        const int end = mStarts[static_cast<std::size_t>(block) + 2];
        // When the next block has no break, the cut is its end and the whole block moves. The next
        // pass then erases the emptied block and checks the one after, so one line may draw in
        // several blocks.
        int cut = end;
        int offset = start;
        for (const StringView piece : Pieces(start, end - start)) {
            const std::size_t at = CutAfterBreak(piece, 0);
            if (at != StringView::npos) {
                cut = offset + static_cast<int>(at);
                // A CR that ends a piece may pair with the LF that starts the next one.
                if (piece[at - 1] == kCR && cut < end && CharAt(cut) == kLF) ++cut;
                break;
            }
            offset += static_cast<int>(piece.size());
        }
        // The removal shifts later starts down by the head's length and the append shifts them
        // back up, so only the boundary between the two blocks moves. head is a copy, taken before
        // its pieces change.
        const String head = getText(start, cut - start);
        ReplaceInBlock(block + 1, 0, cut - start, {});
        ReplaceInBlock(block, BlockLength(block), 0, head);
    }
}

void GapBuffer::SplitIfLong(int block) {
    // Blocks marked uncuttable are skipped without reading their text.
    if (block < 0 || block >= BlockCount() || BlockLength(block) <= kSplitFactor * mBlockChars ||
        mUncuttable[static_cast<std::size_t>(block)])
        return;
    const String text = getText(mStarts[static_cast<std::size_t>(block)], BlockLength(block));
    // Example with mBlockChars 4: a 20-character block whose first break at or after index 4 is an
    // LF at 6 keeps 7 characters.
    const std::size_t cut = CutAfterBreak(text, static_cast<std::size_t>(mBlockChars));
    if (cut >= text.size()) {
        // One long line: nothing to cut after until a line break is typed into it.
        mUncuttable[static_cast<std::size_t>(block)] = true;
        return;
    }
    const int kept = static_cast<int>(cut);
    // The tail is removed first, so mStarts[block + 1] is the cut point where InsertBlocks puts
    // it. InsertBlocks cuts the tail again near mBlockChars.
    ReplaceInBlock(block, kept, static_cast<int>(text.size()) - kept, {});
    InsertBlocks(block + 1, StringView(text).substr(cut));
}

void GapBuffer::Tidy(int block, bool headChanged, bool tailChanged) {
    // A lone empty block is the empty document and stays.
    if (BlockCount() > 1 && BlockLength(block) == 0) {
        EraseBlock(block);
        // The block that followed now sits at `block`, so mending block - 1 checks the boundary
        // now between them. For the first block this passes -1, and Mend does nothing.
        Mend(block - 1);
        return;
    }
    if (headChanged) {
        const int before = BlockCount();
        // An edit at the block's start can put an LF after a CR that ends the block before. Mend
        // then moves that LF back, and may empty and erase this block.
        Mend(block - 1);
        if (BlockCount() < before) {
            --block; // the block went wholly into the one before
            tailChanged = true;
        }
    }
    // An edit reaching the block's end can remove or split its closing break; Mend pulls in the
    // next block's head until the boundary follows a whole break again.
    if (tailChanged) Mend(block);
    // Checked last, since merging may have lengthened the block.
    SplitIfLong(block);
}

// ---------------------------------------------------------------------------------------------
// The gap

void GapBuffer::placeGap(int offset) {
    const int block = BlockOf(offset);
    Activate(block);
    // The block that holds offset becomes current first, so only characters of that block move; at
    // a boundary it is the later block.
    MoveGap(offset - mStarts[static_cast<std::size_t>(block)]);
}

void GapBuffer::MoveGap(int offset) {
    // A zero-size store has nothing to move.
    if ((offset == gapStart && GapLength() > 0) || buffer->Size() == 0) return;
    // Example: with gapStart 10 and gapEnd 42, local 4 moves the six characters at 4..9 to 36..41,
    // and the gap becomes 4..36. Local 15 instead moves the five characters at 42..46 to 10..14.
    if (offset < gapStart) {
        const int d = gapStart - offset;
        buffer->Copy(*buffer, offset, offset + GapLength(), d);
        gapStart -= d;
        mgapEnd -= d;
    } else {
        const int d = offset - gapStart;
        buffer->Copy(*buffer, mgapEnd, gapStart, d);
        gapStart += d;
        mgapEnd += d;
    }
}

void GapBuffer::ensureBufferSize(int count) {
    const int gap = GapLength();
    // slack is a sixteenth of the characters the block holds, the bound that scales for long
    // blocks.
    const int slack = (buffer->Size() - gap) / kSlackDivisor;
    int newGap = 0;
    // Example: a block of 8000 characters with a gap of 10 grows its gap to 500. A block of 100
    // characters with a gap of 300 is above 256, so it shrinks to 32, which neither test changes
    // afterwards.
    if (gap < count || gap < kMinGap)
        newGap = std::max({count, kGrowGap, slack});
    else if (gap > std::max(kGrowGap, 2 * slack))
        newGap = std::max({count, kMinGap, slack});
    if (newGap == 0 || newGap == gap) return;

    // The text before the gap keeps its place at the front and the text after it goes to the end
    // of the new store, so gapStart stays and only mgapEnd moves.
    const int oldSize = buffer->Size();
    const int after = oldSize - mgapEnd;
    auto store = getBufferStorage(oldSize + newGap - gap);
    store->Copy(*buffer, 0, 0, gapStart);
    store->Copy(*buffer, mgapEnd, store->Size() - after, after);
    buffer = std::move(store);
    mgapEnd = buffer->Size() - after;
}

void GapBuffer::ReplaceInBlock(int block, int local, int length, StringView text) {
    Activate(block);
    const int count = static_cast<int>(text.size());
    MoveGap(local);
    // The gap is sized for count before the removed characters join it, so they are not counted as
    // room.
    ensureBufferSize(count);
    // Widening the gap over the `length` characters after it removes them.
    setGapEnd(mgapEnd + length);
    buffer->setStringValue(gapStart, count, text);
    gapStart += count;
    const int delta = count - length;
    // The starts of later blocks and the final Length entry shift by delta; this block's start
    // stays.
    for (std::size_t k = static_cast<std::size_t>(block) + 1; k < mStarts.size(); ++k) mStarts[k] += delta;
    mLength += delta;
    // Typing a break makes an uncuttable block cuttable again, so SplitIfLong reads it after this
    // edit.
    if (mUncuttable[static_cast<std::size_t>(block)] &&
        std::any_of(text.begin(), text.end(), [](char32_t c) { return IsBreak(c); }))
        mUncuttable[static_cast<std::size_t>(block)] = false;
}

// ---------------------------------------------------------------------------------------------
// Edits

void GapBuffer::replace(int offset, int length, StringView text) {
    checkBounds(offset);
    if (length < 0) raiseBounds(static_cast<long long>(offset) + length);
    // This runs only after both checks pass, so a call that raises changes nothing, Runs' copies
    // included.
    Changed();
    // Computed in long long, so a length near INT_MAX cannot overflow; the end is clamped at
    // Length.
    const int end = static_cast<int>(std::min<long long>(static_cast<long long>(offset) + length, Length()));
    const int first = BlockOf(offset);
    const int firstEnd = mStarts[static_cast<std::size_t>(first) + 1];
    if (end > firstEnd) {
        // The run spans blocks: the last one loses its head, the ones between go whole.
        const int last = BlockOf(end - 1);
        const int head = end - mStarts[static_cast<std::size_t>(last)];
        if (head == BlockLength(last))
            EraseBlock(last);
        else
            ReplaceInBlock(last, 0, head, {});
        // Later blocks are cut before the first one, and these edits move no start at or before
        // first + 1, so firstEnd and local stay correct. Erasing downwards keeps the indices of
        // the blocks still to erase.
        for (int k = last - 1; k > first; --k) EraseBlock(k);
    }
    const int local = offset - mStarts[static_cast<std::size_t>(first)];
    // Example: with blocks starting at 0 and 10 and Length 20, replace(8, 5, "x") first takes 3
    // characters from the head of block 1, then replaces 8..9 in block 0 with "x".
    ReplaceInBlock(first, local, std::min(end, firstEnd) - offset, text);
    // Only an edit at a block's start or end can break the rule at its boundaries.
    if (BlockCount() > 1 || BlockLength(0) > kSplitFactor * mBlockChars)
        Tidy(first, local == 0, local + static_cast<int>(text.size()) == BlockLength(first));
}

void GapBuffer::insert(int offset, StringView text) {
    replace(offset, 0, text);
}

bool GapBuffer::remove(int offset, int length) {
    // An offset equal to a nonzero Length passes, removes nothing and still returns True.
    if (offset < 0 || offset > Length() || Length() == 0 || length < 0) return false;
    replace(offset, length, {});
    return true;
}

void GapBuffer::setText(StringView text) {
    Changed();
    // mStarts keeps one entry, which InsertBlocks moves to Length behind the new starts. mCurrent
    // -1 makes Activate drop the old store instead of saving it.
    mBlocks.clear();
    mUncuttable.clear();
    mStarts.assign(1, 0);
    mLength = 0;
    mCurrent = -1;
    InsertBlocks(0, text);
    Activate(0);
}

void GapBuffer::Append(StringView text) {
    // Returns before Changed, so the copies Runs made stay in place.
    if (text.empty()) return;
    if (Length() == 0) {
        setText(text);
        return;
    }
    Changed();
    const int last = BlockCount() - 1;
    InsertBlocks(BlockCount(), text);
    // The old last block need not end with a break, so Mend moves the new text's first line onto
    // it. Example: "ab" followed by an append of "c\nd" leaves the blocks "abc\n" and "d".
    Mend(last);
}

// ---------------------------------------------------------------------------------------------
// Reads

template <class Visit> void GapBuffer::ForEachPiece(int offset, int length, Visit&& visit) const {
    // Returns before the bounds check, so a length below 1 at any offset visits nothing and raises
    // nothing.
    if (length < 1 || Length() == 0) return;
    checkBounds(offset);
    const int end = static_cast<int>(std::min<long long>(static_cast<long long>(offset) + length, Length()));
    for (int block = BlockOf(offset); offset < end; ++block) {
        const BlockRef b = BlockAt(block);
        const int start = mStarts[static_cast<std::size_t>(block)];
        const int lo = offset - start;
        const int hi = std::min(end, mStarts[static_cast<std::size_t>(block) + 1]) - start;
        // Within a block, the stretch before the gap is read where it lies and the stretch after
        // it is shifted by the gap's length. Example: with gapStart 4 and gapEnd 36, locals 2..6
        // read physical 2..3, then 36..38.
        if (lo < b.gapStart && !visit(b.store->View(lo, std::min(hi, b.gapStart) - lo))) return;
        if (hi > b.gapStart && !visit(b.store->View(std::max(lo, b.gapStart) + b.gapEnd - b.gapStart,
                                                    hi - std::max(lo, b.gapStart))))
            return;
        offset = start + hi;
    }
}

std::vector<StringView> GapBuffer::Pieces(int offset, int length) const {
    std::vector<StringView> pieces;
    ForEachPiece(offset, length, [&pieces](StringView piece) {
        pieces.push_back(piece);
        return true;
    });
    return pieces;
}

void GapBuffer::VisitPieces(int offset, int length, const std::function<bool(StringView)>& visit) const {
    ForEachPiece(offset, length, visit);
}

int GapBuffer::IndexOf(StringView text, int offset, bool ignoreCase) const {
    const std::size_t size = text.size();
    // A text longer than what remains after offset cannot occur, so the result is -1 without
    // reading.
    if (size == 0 || offset < 0 || offset > Length() || size > static_cast<std::size_t>(Length() - offset))
        return -1;
    // An occurrence that starts in the last size - 1 characters of a piece ends in a later one:
    // those characters are kept, and searched again joined to the head of the next piece.
    const std::size_t kept = size - 1;
    String carry;
    int pieceStart = offset;
    int found = -1;
    VisitPieces(offset, Length() - offset, [&](StringView piece) {
        // Example: "abc" in the pieces "xxab" and "cyy": the first piece has no match and leaves
        // the carry "ab". Then "abcy" matches at 0, inside the carry, which gives 4 - 2 + 0 = 2.
        if (!carry.empty()) {
            String joined = carry;
            joined.append(piece.substr(0, kept));
            // Only an occurrence starting in the carry is new; one in the piece is found below.
            if (const auto at = ::IndexOf(joined, text, 0, ignoreCase);
                at >= 0 && static_cast<std::size_t>(at) < carry.size()) {
                found = pieceStart - static_cast<int>(carry.size()) + static_cast<int>(at);
                return false;
            }
        }
        if (const auto at = ::IndexOf(piece, text, 0, ignoreCase); at >= 0) {
            found = pieceStart + static_cast<int>(at);
            return false;
        }
        // The carry collects the last kept characters over every piece read so far, so pieces
        // shorter than kept still add up; a one-character text keeps none.
        carry.append(piece.substr(piece.size() - std::min(piece.size(), kept)));
        if (carry.size() > kept) carry.erase(0, carry.size() - kept);
        pieceStart += static_cast<int>(piece.size());
        return true;
    });
    return found;
}

std::pair<StringView, StringView> GapBuffer::Runs(int offset, int length) const {
    std::pair<StringView, StringView> runs;
    int count = 0;
    ForEachPiece(offset, length, [&runs, &count](StringView piece) {
        if (count == 0) runs.first = piece;
        if (count == 1) runs.second = piece;
        ++count;
        return true;
    });
    // A run within one block has at most two pieces, the parts before and after its gap, and is
    // returned in place; only a run reaching into another block can have more.
    if (count <= 2) return runs;
    const int end = static_cast<int>(std::min<long long>(static_cast<long long>(offset) + length, Length()));
    // Keyed by offset and clamped length, so the same run asked for again reuses its copy.
    // std::map nodes stay put on insertion, so views of earlier copies remain valid until Changed.
    auto [it, made] = mCopies.try_emplace({offset, end - offset});
    if (made) {
        it->second.reserve(static_cast<std::size_t>(end - offset));
        ForEachPiece(offset, length, [&text = it->second](StringView piece) {
            text.append(piece);
            return true;
        });
    }
    return {it->second, {}};
}

String GapBuffer::getText(int offset, int length) const {
    // Sized once: appending piece by piece would otherwise reallocate and copy.
    std::size_t size = 0;
    ForEachPiece(offset, length, [&size](StringView piece) {
        size += piece.size();
        return true;
    });
    String text;
    text.reserve(size);
    ForEachPiece(offset, length, [&text](StringView piece) {
        text.append(piece);
        return true;
    });
    return text;
}

String GapBuffer::getCharAt(int offset) const {
    // Unlike getText, an offset out of range gives "" instead of raising.
    if (offset < 0 || offset >= Length()) return {};
    return String(1, CharAt(offset));
}

int GapBuffer::getByteAt(int offset) const {
    if (offset < 0 || offset >= Length()) return 0;
    return static_cast<int>(CharAt(offset) & 0xFF);
}

String GapBuffer::Stats() const {
    long long physical = 0;
    // BlockAt reads the current block's store from buffer, so it is counted too.
    for (int block = 0; block < BlockCount(); ++block) physical += BlockAt(block).store->Size();
    return U"buffer physical: " + Str(physical) + U", logical: " + Str(Length()) + U", gap: " +
           Str(physical - Length()) + U", lastOp µs: 0";
}
