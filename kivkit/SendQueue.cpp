#include "kivkit/SendQueue.h"

#include <algorithm>

#include <malloc.h>

namespace kivkit {

namespace {

// A queue dropped with this much or more gives its pages back to the system.
constexpr uint64_t kTrimAfterDropping = 16 * kSendChunkBytes;

} // namespace

bool SendQueue::append(std::u16string_view text) {
    if (text.empty()) return true;
    if (!charge(text.size())) return false;
    const size_t chunkCount = chunks_.size();
    const size_t lastSize = chunks_.empty() ? 0 : chunks_.back().size;
    try {
        copyIn(text);
    } catch (...) {
        // Out of memory part of the way: the queue stays as it was.
        chunks_.resize(chunkCount);
        if (chunkCount > 0) chunks_.back().size = lastSize;
        uncharge(text.size());
        throw;
    }
    size_ += text.size();
    return true;
}

size_t SendQueue::front(std::span<iovec> pieces) const {
    size_t filled = 0;
    size_t skip = offset_;
    for (auto chunk = chunks_.begin(); chunk != chunks_.end() && filled < pieces.size(); ++chunk, skip = 0)
        pieces[filled++] = {chunk->bytes.get() + skip, chunk->size - skip};
    return filled;
}

void SendQueue::consume(uint64_t count) {
    count = std::min(count, size_);
    size_ -= count;
    refund(count);
    while (count > 0) {
        const size_t left = chunks_.front().size - offset_;
        if (count < left) {
            offset_ += size_t(count);
            return;
        }
        count -= left;
        chunks_.pop_front();
        offset_ = 0;
    }
}

void SendQueue::clear() {
    const bool large = size_ >= kTrimAfterDropping;
    refund(size_);
    chunks_.clear();
    offset_ = 0;
    size_ = 0;
    // The allocator keeps freed chunks resident while younger blocks lie
    // above them in its heap: hundreds of MiB that a peer never took would
    // stay with the process.
    if (large) ::malloc_trim(0);
}

bool SendQueue::charge(uint64_t bytes) {
    com::MemoryBudget* budget = com::MemoryBudget::current();
    if (budget && !budget->take(bytes)) return false;
    if (!charges_.empty() && charges_.back().budget == budget) {
        charges_.back().bytes += bytes;
        return true;
    }
    // The run holds the budget, which may outlive the machine that owns it.
    if (budget) budget->addRef();
    charges_.push_back({budget, bytes});
    return true;
}

void SendQueue::uncharge(uint64_t bytes) {
    Charge& last = charges_.back();
    if (last.budget) last.budget->give(bytes);
    last.bytes -= bytes;
    if (last.bytes > 0) return;
    if (last.budget) last.budget->release();
    charges_.pop_back();
}

void SendQueue::refund(uint64_t bytes) {
    while (bytes > 0 && !charges_.empty()) {
        Charge& first = charges_.front();
        const uint64_t given = std::min(bytes, first.bytes);
        if (first.budget) first.budget->give(given);
        first.bytes -= given;
        bytes -= given;
        if (first.bytes > 0) continue;
        if (first.budget) first.budget->release();
        charges_.pop_front();
    }
}

void SendQueue::copyIn(std::u16string_view text) {
    while (!text.empty()) {
        if (chunks_.empty() || chunks_.back().size == kSendChunkBytes)
            chunks_.push_back({std::make_unique_for_overwrite<char[]>(kSendChunkBytes), 0});
        Chunk& last = chunks_.back();
        const size_t count = std::min(text.size(), kSendChunkBytes - last.size);
        std::transform(text.begin(), text.begin() + std::ptrdiff_t(count), last.bytes.get() + last.size,
                       [](char16_t c) { return char(uint8_t(c)); });
        last.size += count;
        text.remove_prefix(count);
    }
}

} // namespace kivkit
