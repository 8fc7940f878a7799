// ZeroedMemory.cpp — anonymous mappings aligned to the huge-page size for large buffers, calloc
// for small ones.
#include "platform/ZeroedMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::uintptr_t RoundUp(std::uintptr_t value, std::size_t step) noexcept {
    return (value + step - 1) / step * step;
}

} // namespace

void AdviseHugePages(void* data, std::size_t bytes) noexcept {
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = RoundUp(start, kHugePage);
    const std::uintptr_t last = (start + bytes) / kHugePage * kHugePage;
    // Failure leaves ordinary pages, which work the same.
    if (last > first) (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

ZeroedMemory::ZeroedMemory(std::size_t bytes) : mSize(bytes) {
    if (bytes == 0) return;
    if (bytes < kHugePage) {
        mData = std::calloc(bytes, 1);
        if (mData == nullptr) throw std::bad_alloc();
        return;
    }
    // Mapped a huge page larger than asked, then trimmed so the buffer starts on a huge-page
    // boundary: otherwise no whole huge page might lie inside it.
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t length = RoundUp(bytes, page);
    void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto base = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = RoundUp(base, kHugePage);
    if (aligned > base) munmap(raw, aligned - base);
    const std::uintptr_t end = base + length + kHugePage;
    if (end > aligned + length) munmap(reinterpret_cast<void*>(aligned + length), end - aligned - length);
    mData = reinterpret_cast<void*>(aligned);
    mMapped = length;
    AdviseHugePages(mData, bytes);
}

ZeroedMemory::~ZeroedMemory() {
    Release();
}

ZeroedMemory::ZeroedMemory(ZeroedMemory&& other) noexcept
    : mData(std::exchange(other.mData, nullptr)), mSize(std::exchange(other.mSize, 0)),
      mMapped(std::exchange(other.mMapped, 0)) {}

ZeroedMemory& ZeroedMemory::operator=(ZeroedMemory&& other) noexcept {
    if (this != &other) {
        Release();
        mData = std::exchange(other.mData, nullptr);
        mSize = std::exchange(other.mSize, 0);
        mMapped = std::exchange(other.mMapped, 0);
    }
    return *this;
}

void ZeroedMemory::Release() noexcept {
    if (mMapped > 0)
        munmap(mData, mMapped);
    else
        std::free(mData);
    mData = nullptr;
    mSize = 0;
    mMapped = 0;
}
