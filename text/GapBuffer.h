// GapBuffer.h — the whole text of one document: characters with a movable gap, so a run of
// edits at one place moves no text but the characters between the old and the new gap.
#pragma once
#include "platform/Strings.h"
#include "text/IBufferStorage.h"

#include <memory>
#include <utility>

class GapBuffer {
public:
    /// An empty buffer on an empty store.
    GapBuffer();
    virtual ~GapBuffer() = default;
    GapBuffer(const GapBuffer&) = delete; // owns its store; a document is never duplicated by copy
    GapBuffer& operator=(const GapBuffer&) = delete;

    /// Inserts `text` before the character at `offset` (0..Length).
    virtual void insert(int offset, StringView text);
    /// The `length` characters from `offset`, cut at the end of the text; "" when length < 1
    /// or the buffer is empty. Raises OutOfBoundsException for an offset outside 0..Length.
    [[nodiscard]] virtual String getText(int offset, int length) const;
    /// The same run as getText, read in place as the part before the gap and the part after
    /// it (either may be empty): valid until the buffer next changes.
    [[nodiscard]] std::pair<StringView, StringView> Runs(int offset, int length) const;
    /// Makes `text` the whole content.
    virtual void setText(StringView text);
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

    [[nodiscard]] int GapLength() const noexcept { return mgapEnd - gapStart; }
    /// Number of characters of the text.
    [[nodiscard]] int Length() const noexcept { return buffer->Size() - GapLength(); }
    /// "buffer physical: P, logical: L, gap: G, lastOp µs: 0" for diagnostics.
    [[nodiscard]] String Stats() const;

protected:
    /// Moves the gap to `offset` (0..Length), shifting only the characters in between.
    virtual void placeGap(int offset);
    /// Rebuilds the store when the gap is too small for `count` characters or has grown
    /// wasteful (see the .cpp for the sizes).
    virtual void ensureBufferSize(int count);
    /// Raises OutOfBoundsException unless 0 <= offset <= Length.
    virtual void checkBounds(int offset) const;
    /// The factory of stores: a new zero-filled store of `size` characters.
    [[nodiscard]] virtual std::unique_ptr<IBufferStorage> getBufferStorage(int size) const;

    [[nodiscard]] int gapEnd() const noexcept { return mgapEnd; }
    /// Clamped at the physical size, so a removal running past the end stops there.
    void setGapEnd(int value) noexcept;

    std::unique_ptr<IBufferStorage> buffer; /// invariant: never empty
    int gapStart = 0;                       /// invariant: 0 <= gapStart <= gapEnd <= buffer->Size()

private:
    [[noreturn]] void raiseBounds(long long index) const;

    int mgapEnd = 0;
};
