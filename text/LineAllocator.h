// LineAllocator.h — where the line table's lines live. A document of a million lines makes a
// million line objects at once when it is opened; taken one by one from the general heap, their
// allocation and the first touches of the heap's fresh pages cost more than reading the file.
// Objects of one size are carved instead from 2 MB slabs of huge pages and go back to a free list
// of their size, so a closed document's lines make room for the next one's.
#pragma once
#include "platform/ZeroedMemory.h"

#include <cstddef>
#include <memory>
#include <vector>

/// Units of one size, handed out and taken back in any order, on one thread. Slabs are kept for
/// the life of the program: a unit may be held as long as that.
class FixedSizePool {
public:
    FixedSizePool(std::size_t size, std::size_t alignment);
    FixedSizePool(const FixedSizePool&) = delete; // owns its slabs
    FixedSizePool& operator=(const FixedSizePool&) = delete;

    /// One unit; std::bad_alloc when the system has no memory for a new slab.
    [[nodiscard]] void* Take();
    /// Takes back a unit that Take gave.
    void Give(void* unit) noexcept;

private:
    struct FreeUnit {
        FreeUnit* next;
    };

    std::size_t mSize;         /// bytes per unit: the size asked for, rounded up to the alignment
    FreeUnit* mFree = nullptr; /// units given back, last first
    char* mNext = nullptr;     /// the untouched rest of the newest slab
    char* mEnd = nullptr;
    std::vector<ZeroedMemory> mSlabs;
};

/// The standard allocator interface over one FixedSizePool per object size; what
/// std::allocate_shared needs to put a line and its reference count in a pool unit.
template <class T> class LineAllocator {
public:
    using value_type = T;

    LineAllocator() noexcept = default;
    template <class U> LineAllocator(const LineAllocator<U>&) noexcept {} // NOLINT: rebinding

    [[nodiscard]] T* allocate(std::size_t n) {
#if defined(__SANITIZE_ADDRESS__)
        // The address sanitizer watches each object only when each comes from the heap.
        return std::allocator<T>().allocate(n);
#else
        if (n != 1) return std::allocator<T>().allocate(n);
        return static_cast<T*>(Pool().Take());
#endif
    }
    void deallocate(T* p, std::size_t n) noexcept {
#if defined(__SANITIZE_ADDRESS__)
        std::allocator<T>().deallocate(p, n);
#else
        if (n != 1) {
            std::allocator<T>().deallocate(p, n);
            return;
        }
        Pool().Give(p);
#endif
    }

    template <class U> bool operator==(const LineAllocator<U>&) const noexcept {
        return true;
    }

private:
    static FixedSizePool& Pool() {
        // One pool per thread, so no lock is taken per line: lines are made and dropped on the
        // GUI thread, and a unit given back on another thread simply joins that thread's list.
        // Never destroyed: lines held by objects that are destroyed after it would otherwise
        // be given back to a pool that is gone.
        thread_local FixedSizePool& pool = *new FixedSizePool(sizeof(T), alignof(T));
        return pool;
    }
};
