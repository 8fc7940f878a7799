// MemoryBlockStorageWide.cpp — every access is clipped to the store, so no caller can read
// or write memory outside it.
#include "text/MemoryBlockStorageWide.h"

#include <algorithm>
#include <cstring>
#include <utility>

// A negative size becomes 0 for both the memory and mSize, so the invariant that mMemory holds
// mSize units holds from the start.
MemoryBlockStorageWide::MemoryBlockStorageWide(int size)
    : mMemory(static_cast<std::size_t>(std::max(size, 0)) * sizeof(char32_t)), mSize(std::max(size, 0)) {}

int MemoryBlockStorageWide::Size() const {
    return mSize;
}

void MemoryBlockStorageWide::setSize(int size) {
    size = std::max(size, 0);
    // An unchanged size returns early, so the text is not copied into a new block for nothing.
    if (size == mSize) return;
    ZeroedMemory memory(static_cast<std::size_t>(size) * sizeof(char32_t));
    // Only the first min(size, mSize) characters carry over: growing from 3 to 5 copies 3 and
    // leaves the last 2 as the new memory gave them, while shrinking from 3 to 2 drops the third.
    const int kept = std::min(size, mSize);
    if (kept > 0)
        std::memcpy(memory.data(), mMemory.data(), static_cast<std::size_t>(kept) * sizeof(char32_t));
    mMemory = std::move(memory);
    mSize = size;
}

String MemoryBlockStorageWide::StringValue(int offset, int length) const {
    return String(View(offset, length));
}

StringView MemoryBlockStorageWide::View(int offset, int length) const {
    // A non-positive length or an offset outside the store gives an empty view rather than
    // failing.
    if (length <= 0 || offset < 0 || offset >= mSize) return {};
    // The view is clipped at the end of the store: with size 10, offset 8 and length 5, count is
    // 2, covering indices 8 and 9.
    const int count = std::min(length, mSize - offset);
    return StringView(Units() + offset, static_cast<std::size_t>(count));
}

void MemoryBlockStorageWide::setStringValue(int offset, int length, StringView value) {
    if (length <= 0 || offset < 0 || offset >= mSize) return;
    // Writes the smallest of length, the room left and the value's size, so a 3-character value in
    // a 5-character range leaves the last 2 untouched.
    const int count = std::min({length, mSize - offset, static_cast<int>(value.size())});
    std::copy_n(value.data(), count, Units() + offset);
}

void MemoryBlockStorageWide::Copy(const IBufferStorage& source, int sourceOffset, int destOffset, int count) {
    const int sourceSize = source.Size();
    if (sourceSize == 0 || count <= 0 || sourceOffset < 0 || destOffset < 0) return;
    if (sourceOffset >= sourceSize || destOffset >= mSize) return;
    // n is clipped to what both the source and this store hold from their offsets.
    const int n = std::min({count, sourceSize - sourceOffset, mSize - destOffset});
    if (const auto* wide = dynamic_cast<const MemoryBlockStorageWide*>(&source)) {
        // memmove, because the gap buffer moves text inside one store and the runs overlap.
        std::memmove(Units() + destOffset, wide->Units() + sourceOffset,
                     static_cast<std::size_t>(n) * sizeof(char32_t));
    } else {
        const String run = source.StringValue(sourceOffset, n);
        std::copy(run.begin(), run.end(), Units() + destOffset);
    }
}

int MemoryBlockStorageWide::ByteAt(int offset) const {
    if (offset < 0 || offset >= mSize) return 0;
    // Only the low 8 bits of the 32-bit unit come back, so U+0141 reads as 0x41.
    return static_cast<int>(Units()[offset] & 0xFF);
}
