/*
 * Cuts equal slots from large byte blocks and reuses freed slots first. The free list is kept
 * inside the freed memory itself, and take and give lock the same mutex.
 */
#include "velmora/model/FixedSizePool.h"

#include <algorithm>

namespace vl {

namespace {

// About a thousand chords a block.
constexpr size_t kBlockBytes = 256 * 1024;

size_t roundUp(size_t value, size_t step) { return (value + step - 1) / step * step; }

} // namespace

// Each slot holds at least one free-list link and is rounded up to max_align_t; a 20-byte object
// with 16-byte alignment takes 32 bytes.
FixedSizePool::FixedSizePool(size_t size)
    : size_(roundUp(std::max(size, sizeof(Released)), alignof(std::max_align_t))) {}

void FixedSizePool::addBlock() {
    // new[] of bytes aligns for any object of fundamental alignment.
    static_assert(alignof(std::max_align_t) >= alignof(Released));
    const size_t bytes = std::max(kBlockBytes, size_);
    blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(bytes));
    next_ = blocks_.back().get();
    // This ends at the last whole slot, so next_ meets end_ exactly.
    end_ = next_ + bytes / size_ * size_;
}

void* FixedSizePool::take() {
    std::lock_guard lock(mutex_);
    if (released_) {
        Released* memory = released_;
        released_ = memory->next;
        return memory;
    }
    if (next_ == end_) addBlock();
    void* memory = next_;
    next_ += size_;
    return memory;
}

void FixedSizePool::give(void* memory) {
    if (!memory) return;
    std::lock_guard lock(mutex_);
    auto* released = static_cast<Released*>(memory);
    released->next = released_;
    released_ = released;
}

} // namespace vl
