// ZeroedMemory.h — zero-filled memory for large buffers, taken straight from the system. Fresh
// pages arrive zeroed, so no pass writes zeros that the owner overwrites next; and a large buffer
// asks for huge pages, which the system fills on first touch one 2 MB page at a time instead of
// one 4 KB page at a time. Opening a large document touches hundreds of megabytes of new memory,
// and those first touches, not the work on the text, had become most of its cost.
#pragma once
#include <cstddef>

class ZeroedMemory {
public:
    ZeroedMemory() noexcept = default;
    /// `bytes` zero bytes; std::bad_alloc when the system has none to give.
    explicit ZeroedMemory(std::size_t bytes);
    ~ZeroedMemory();
    ZeroedMemory(ZeroedMemory&& other) noexcept;
    ZeroedMemory& operator=(ZeroedMemory&& other) noexcept;
    ZeroedMemory(const ZeroedMemory&) = delete; // owns its memory alone
    ZeroedMemory& operator=(const ZeroedMemory&) = delete;

    [[nodiscard]] void* data() const noexcept { return mData; }
    [[nodiscard]] std::size_t size() const noexcept { return mSize; }

private:
    void Release() noexcept;

    void* mData = nullptr;
    std::size_t mSize = 0;
    std::size_t mMapped = 0; /// bytes mapped from the system; 0 when the memory came from calloc
};

/// Asks for the whole 2 MB stretches inside `bytes` at `data` to be backed by huge pages once
/// touched. Only advice: memory the system cannot back so stays as it is.
void AdviseHugePages(void* data, std::size_t bytes) noexcept;
