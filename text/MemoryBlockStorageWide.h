// MemoryBlockStorageWide.h — the gap buffer's store: one 32-bit unit per character, with no
// terminator, so a U+0000 in a document is held and read back like any other character.
#pragma once
#include "text/IBufferStorage.h"

#include <vector>

class MemoryBlockStorageWide : public IBufferStorage {
public:
    /// A zero-filled store of `size` characters (0 for a negative size).
    explicit MemoryBlockStorageWide(int size = 0);

    [[nodiscard]] String StringValue(int offset, int length) const override;
    [[nodiscard]] StringView View(int offset, int length) const override;
    void setStringValue(int offset, int length, StringView value) override;
    [[nodiscard]] int Size() const override;
    void setSize(int size) override;
    void Copy(const IBufferStorage& source, int sourceOffset, int destOffset, int count) override;
    [[nodiscard]] int ByteAt(int offset) const override;

private:
    std::vector<char32_t> Storage;
};
