// LineAllocator.cpp — the slabs and the free list of a FixedSizePool.
#include "text/LineAllocator.h"

#include <algorithm>

namespace {
/// One huge page: the slab is backed by one page and touched in one fault.
constexpr std::size_t kSlabBytes = std::size_t{2} << 20;
} // namespace

FixedSizePool::FixedSizePool(std::size_t size, std::size_t alignment)
    : mSize((std::max(size, sizeof(FreeUnit)) + alignment - 1) / alignment * alignment) {}

void* FixedSizePool::Take() {
    if (mFree != nullptr) {
        FreeUnit* unit = mFree;
        mFree = unit->next;
        return unit;
    }
    if (mNext == nullptr || static_cast<std::size_t>(mEnd - mNext) < mSize) {
        mSlabs.emplace_back(std::max(kSlabBytes, mSize));
        mNext = static_cast<char*>(mSlabs.back().data());
        mEnd = mNext + mSlabs.back().size();
    }
    void* unit = mNext;
    mNext += mSize;
    return unit;
}

void FixedSizePool::Give(void* unit) noexcept {
    if (unit == nullptr) return;
    auto* freed = static_cast<FreeUnit*>(unit);
    freed->next = mFree;
    mFree = freed;
}
