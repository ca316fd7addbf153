#include "ravelle/clsVelmoraRWRam.h"

#include "platform/lang/RuntimeError.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace ravelle {

namespace {

constexpr size_t kLargestBuffer = std::numeric_limits<int32_t>::max();

} // namespace

clsVelmoraRWRam::clsVelmoraRWRam() : clsVelmoraRWRam(kInitialSize) {}

clsVelmoraRWRam::clsVelmoraRWRam(size_t expectedBytes, Storage spare)
    : ChunkEncodingWriter(kMaxOpenChunks), memory_(std::move(spare)) {
    memory_.reserve(std::min(std::max(expectedBytes + 2 * kSpareBytes, size_t{kInitialSize}), kLargestBuffer));
    startEmpty();
}

void clsVelmoraRWRam::startEmpty() {
    std::memset(data(), 0, kInitialSize);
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
// size), so writing a document stays linear in its size; only the bytes that
// come into view are cleared.
void clsVelmoraRWRam::makeRoomFor(size_t count) {
    const size_t needed = position_ + count;
    if (needed + 1 < size_) return;
    const size_t newSize = needed + kSpareBytes + 1;
    if (newSize > kLargestBuffer) platform::raiseError(platform::ErrOutOfMemory, "Memory stream too large");
    if (newSize > memory_.capacity())
        memory_.reserve(std::max(newSize, std::min(memory_.capacity() * 2, kLargestBuffer)));
    std::memset(data() + size_, 0, newSize - size_);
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
