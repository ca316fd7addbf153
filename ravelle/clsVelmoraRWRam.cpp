#include "ravelle/clsVelmoraRWRam.h"

#include "platform/lang/RuntimeError.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace ravelle {

clsVelmoraRWRam::clsVelmoraRWRam() : ChunkEncodingWriter(kMaxOpenChunks), buffer_(kInitialSize, 0) {}

void clsVelmoraRWRam::ResetToStart() { position_ = 0; }

// The visible size follows the stream's own rule (grow to the bytes asked for
// plus 100 spare bytes whenever fewer than two spare bytes would remain), since
// readers see exactly where the buffer ends. The storage under it grows
// geometrically, so writing a document stays linear in its size.
void clsVelmoraRWRam::makeRoomFor(size_t count) {
    int64_t highestIndex = static_cast<int64_t>(buffer_.size()) - 1;
    int64_t needed = static_cast<int64_t>(position_) + static_cast<int64_t>(count);
    if (highestIndex > needed) return;
    int64_t newSize = needed + kSpareBytes + 1;
    if (newSize > std::numeric_limits<int32_t>::max())
        platform::raiseError(platform::ErrOutOfMemory, "Memory stream too large");
    if (static_cast<size_t>(newSize) > buffer_.capacity())
        buffer_.reserve(std::max(static_cast<size_t>(newSize), buffer_.capacity() * 2));
    buffer_.resize(static_cast<size_t>(newSize), 0);
}

void clsVelmoraRWRam::putBytes(const uint8_t* bytes, size_t count) {
    makeRoomFor(count);
    std::memcpy(buffer_.data() + position_, bytes, count);
    position_ += static_cast<int32_t>(count);
}

void clsVelmoraRWRam::patchBytes(int64_t position, const uint8_t* bytes, size_t count) {
    std::memcpy(buffer_.data() + position, bytes, count);
}

void clsVelmoraRWRam::raiseBeyondBuffer() {
    platform::raiseError(platform::ErrSubscriptOutOfRange, "Read beyond the end of the memory stream");
}

void clsVelmoraRWRam::takeBytes(uint8_t* bytes, size_t count) {
    if (buffer_.size() - static_cast<size_t>(position_) < count) raiseBeyondBuffer();
    std::memcpy(bytes, buffer_.data() + position_, count);
    position_ += static_cast<int32_t>(count);
}

std::string clsVelmoraRWRam::takeZeroTerminated() {
    auto start = buffer_.begin() + position_;
    auto zero = std::find(start, buffer_.end(), uint8_t{0});
    if (zero == buffer_.end()) raiseBeyondBuffer();
    std::string bytes(start, zero);
    position_ += static_cast<int32_t>(bytes.size() + 1);
    return bytes;
}

void clsVelmoraRWRam::seekRead(int64_t position) { position_ = static_cast<int32_t>(position); }

} // namespace ravelle
