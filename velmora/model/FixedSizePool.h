#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace vl {

// Memory for objects of one size, handed out from large blocks and taken
// back onto a list that the next request is served from. A score holds
// a great many chords, made by the thousand when a document is read: from
// here each costs a few instructions instead of a call to the general
// allocator, and they lie side by side. Blocks stay with the pool for the
// life of the process. Safe to use from several threads.
class FixedSizePool {
public:
    // Objects of size bytes, aligned as any plain object is.
    explicit FixedSizePool(size_t size);
    FixedSizePool(const FixedSizePool&) = delete;
    FixedSizePool& operator=(const FixedSizePool&) = delete;

    void* take();
    void give(void* memory);

    // The pool for objects of Size bytes and Alignment, made on first use
    // and never destroyed: objects that outlive every other static (a
    // chord of a static score) still give their memory back to it.
    template <size_t Size, size_t Alignment>
    static FixedSizePool& forSize() {
        static_assert(Alignment <= alignof(std::max_align_t), "blocks are aligned for plain objects only");
        static auto* pool = new FixedSizePool(Size);
        return *pool;
    }

private:
    struct Released {
        Released* next;
    };
    void addBlock();

    size_t size_;
    std::mutex mutex_;
    Released* released_ = nullptr;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
};

// Gives single objects the memory of a FixedSizePool of their size, and
// anything else the general allocator's.
template <class T>
class PoolAllocator {
public:
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}

    T* allocate(size_t n) {
        if (n == 1) return static_cast<T*>(pool().take());
        return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{alignof(T)}));
    }
    void deallocate(T* memory, size_t n) {
        if (n == 1)
            pool().give(memory);
        else
            ::operator delete (memory, std::align_val_t{alignof(T)});
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }

private:
    static FixedSizePool& pool() { return FixedSizePool::forSize<sizeof(T), alignof(T)>(); }
};

} // namespace vl
