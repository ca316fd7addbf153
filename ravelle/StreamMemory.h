#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace ravelle {

// The bytes under a memory stream. Growing goes through realloc, which the
// system can often do by moving pages instead of copying them and without
// touching fresh pages twice: a snapshot of a large document grows from
// nothing at every edit. Bytes are not cleared; the stream clears what it
// shows. Move-only, so that a dropped snapshot can hand its memory on.
class StreamMemory {
public:
    StreamMemory() = default;
    StreamMemory(StreamMemory&&) noexcept = default;
    StreamMemory& operator=(StreamMemory&&) noexcept = default;

    uint8_t* data() const { return bytes_.get(); }
    size_t capacity() const { return capacity_; }

    // Room for at least bytes, keeping what the first size bytes hold;
    // raises the out-of-memory error when the system has no more.
    void reserve(size_t bytes);

private:
    struct Free {
        void operator()(uint8_t* bytes) const { std::free(bytes); }
    };

    std::unique_ptr<uint8_t, Free> bytes_;
    size_t capacity_ = 0;
};

} // namespace ravelle
