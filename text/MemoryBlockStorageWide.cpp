// MemoryBlockStorageWide.cpp — every access is clipped to the store, so no caller can read
// or write memory outside it.
#include "text/MemoryBlockStorageWide.h"

#include <algorithm>
#include <cstring>

MemoryBlockStorageWide::MemoryBlockStorageWide(int size)
    : Storage(static_cast<std::size_t>(std::max(size, 0))) {}

int MemoryBlockStorageWide::Size() const {
    return static_cast<int>(Storage.size());
}

void MemoryBlockStorageWide::setSize(int size) {
    Storage.resize(static_cast<std::size_t>(std::max(size, 0)));
}

String MemoryBlockStorageWide::StringValue(int offset, int length) const {
    return String(View(offset, length));
}

StringView MemoryBlockStorageWide::View(int offset, int length) const {
    const int size = Size();
    if (length <= 0 || offset < 0 || offset >= size) return {};
    const int count = std::min(length, size - offset);
    return StringView(Storage.data() + offset, static_cast<std::size_t>(count));
}

void MemoryBlockStorageWide::setStringValue(int offset, int length, StringView value) {
    const int size = Size();
    if (length <= 0 || offset < 0 || offset >= size) return;
    const int count = std::min({length, size - offset, static_cast<int>(value.size())});
    std::copy_n(value.data(), count, Storage.data() + offset);
}

void MemoryBlockStorageWide::Copy(const IBufferStorage& source, int sourceOffset, int destOffset, int count) {
    const int sourceSize = source.Size();
    const int size = Size();
    if (sourceSize == 0 || count <= 0 || sourceOffset < 0 || destOffset < 0) return;
    if (sourceOffset >= sourceSize || destOffset >= size) return;
    const int n = std::min({count, sourceSize - sourceOffset, size - destOffset});
    if (const auto* wide = dynamic_cast<const MemoryBlockStorageWide*>(&source)) {
        // memmove, because the gap buffer moves text inside one store and the runs overlap.
        std::memmove(Storage.data() + destOffset, wide->Storage.data() + sourceOffset,
                     static_cast<std::size_t>(n) * sizeof(char32_t));
    } else {
        const String run = source.StringValue(sourceOffset, n);
        std::copy(run.begin(), run.end(), Storage.begin() + destOffset);
    }
}

int MemoryBlockStorageWide::ByteAt(int offset) const {
    if (offset < 0 || offset >= Size()) return 0;
    return static_cast<int>(Storage[static_cast<std::size_t>(offset)] & 0xFF);
}
