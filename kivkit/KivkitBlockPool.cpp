#include "common/BlockPool.h"

namespace common {

// Class images, class records and script objects start in a first arena of
// 2,000 bytes; everything beyond it comes from chained arenas. Loaded
// classes are never unloaded, so the pool is never torn down: it stays with
// the library (which stays mapped) until the process ends.
BlockPool& libraryBlockPool() {
    alignas(BlockPool::kAlignment) static std::byte firstArena[2'000];
    static BlockPool* pool = new BlockPool(firstArena);
    return *pool;
}

} // namespace common
