#include "ravelle/clsVelmoraRWRam.h"

#include "platform/lang/RuntimeError.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace ravelle {

namespace {

constexpr size_t kLargestBuffer = std::numeric_limits<int32_t>::max();
// Memory beyond the buffer is cleared this far ahead at a time: the buffer
// grows by about a hundred bytes at once, and clearing each step on its own
// costs a call per step.
constexpr size_t kClearAhead = 64 * 1024;

} // namespace

clsVelmoraRWRam::clsVelmoraRWRam() : clsVelmoraRWRam(kInitialSize) {}

clsVelmoraRWRam::clsVelmoraRWRam(size_t expectedBytes, Storage spare)
    : ChunkEncodingWriter(kMaxOpenChunks), memory_(std::move(spare)) {
    memory_.reserve(std::min(std::max(expectedBytes + 2 * kSpareBytes, size_t{kInitialSize}), kLargestBuffer));
    startEmpty();
}

void clsVelmoraRWRam::startEmpty() {
    std::memset(data(), 0, kInitialSize);
    cleared_ = kInitialSize;
    readFrom(data(), kInitialSize);
    position_ = 0;
    forgetOpenChunks();
}

clsVelmoraRWRam::Storage clsVelmoraRWRam::TakeStorage() {
    Storage storage = std::move(memory_);
    memory_ = Storage();
    memory_.reserve(kInitialSize);
    startEmpty();
    return storage;
}

const std::vector<uint8_t>& clsVelmoraRWRam::buffer() const {
    copy_.assign(data(), data() + size_);
    return copy_;
}

// The size readers see follows the stream's own rule: grow to the bytes asked
// for plus 100 spare bytes whenever fewer than two spare bytes would remain.
// The memory under it grows geometrically (or was reserved for the expected
// size), so writing a document stays linear in its size. Bytes come into view
// cleared: the memory past the buffer is cleared ahead of it, in large steps.
void clsVelmoraRWRam::makeRoomFor(size_t count) {
    const size_t needed = position_ + count;
    if (needed + 1 < size_) return;
    const size_t newSize = needed + kSpareBytes + 1;
    if (newSize > kLargestBuffer) platform::raiseError(platform::ErrOutOfMemory, "Memory stream too large");
    if (newSize > memory_.capacity())
        memory_.reserve(std::max(newSize, std::min(memory_.capacity() * 2, kLargestBuffer)));
    if (newSize > cleared_) {
        const size_t clearTo = std::min(std::max(newSize, cleared_ + kClearAhead), memory_.capacity());
        std::memset(data() + cleared_, 0, clearTo - cleared_);
        cleared_ = clearTo;
    }
    readFrom(data(), newSize);
}

void clsVelmoraRWRam::putBytes(const uint8_t* bytes, size_t count) {
    if (!fitsWithoutGrowing(count)) makeRoomFor(count);
    std::memcpy(data() + position_, bytes, count);
    position_ += count;
}

void clsVelmoraRWRam::patchBytes(int64_t position, const uint8_t* bytes, size_t count) {
    std::memcpy(data() + position, bytes, count);
}

void clsVelmoraRWRam::readPastEnd() {
    platform::raiseError(platform::ErrSubscriptOutOfRange, "Read beyond the end of the memory stream");
}

} // namespace ravelle
