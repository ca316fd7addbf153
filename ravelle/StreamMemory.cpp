/*
 * Grows the stream's buffer through realloc while one freeing pointer keeps owning the current
 * block.
 */
#include "ravelle/StreamMemory.h"

#include "platform/lang/RuntimeError.h"

namespace ravelle {

void StreamMemory::reserve(size_t bytes) {
    if (bytes <= capacity_) return;
    void* grown = std::realloc(bytes_.get(), bytes);
    // A failed realloc leaves the old block intact and still owned here.
    if (!grown) platform::raiseError(platform::ErrOutOfMemory, "No memory for the memory stream");
    (void)bytes_.release(); // realloc has taken it over
    bytes_.reset(static_cast<uint8_t*>(grown));
    capacity_ = bytes;
}

} // namespace ravelle
