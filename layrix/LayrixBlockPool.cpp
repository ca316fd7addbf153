#include "common/BlockPool.h"

namespace common {

// The compositor's layer records and lists start in a first arena of
// 500,000 bytes.
BlockPool& libraryBlockPool() {
    alignas(BlockPool::kAlignment) static std::byte firstArena[500'000];
    static BlockPool pool(firstArena);
    return pool;
}

} // namespace common
