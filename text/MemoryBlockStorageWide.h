// MemoryBlockStorageWide.h — the gap buffer's store: one 32-bit unit per character, with no
// terminator, so a U+0000 in a document is held and read back like any other character.
#pragma once
#include "platform/ZeroedMemory.h"
#include "text/IBufferStorage.h"

class MemoryBlockStorageWide : public IBufferStorage {
public:
    /// A zero-filled store of `size` characters (0 for a negative size). The zeros come with
    /// fresh memory: nothing is written before the owner writes its text.
    explicit MemoryBlockStorageWide(int size = 0);

    [[nodiscard]] String StringValue(int offset, int length) const override;
    [[nodiscard]] StringView View(int offset, int length) const override;
    void setStringValue(int offset, int length, StringView value) override;
    [[nodiscard]] int Size() const override;
    void setSize(int size) override;
    void Copy(const IBufferStorage& source, int sourceOffset, int destOffset, int count) override;
    [[nodiscard]] int ByteAt(int offset) const override;

private:
    [[nodiscard]] char32_t* Units() const noexcept { return static_cast<char32_t*>(mMemory.data()); }

    ZeroedMemory mMemory;
    int mSize = 0; /// invariant: mMemory holds mSize units
};
