#include "common/BlockPool.h"

namespace common {

// Class images, class records and script objects start in a first arena of
// 2,000 bytes; everything beyond it comes from chained arenas.
BlockPool& libraryBlockPool() {
    alignas(BlockPool::kAlignment) static std::byte firstArena[2'000];
    static BlockPool pool(firstArena);
    return pool;
}

} // namespace common
