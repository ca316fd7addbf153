#include "layrix/LayerTree.h"

#include "common/BlockPool.h"
#include "platform/lang/MessageService.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace layrix;

namespace {

// Whether the system gives the pool more memory; the first arena is small,
// so layer records soon need it.
bool systemRefuses = false;

void* systemMemory(std::size_t bytes) { return systemRefuses ? nullptr : std::calloc(bytes, 1); }
void releaseSystemMemory(void* memory) { std::free(memory); }

constexpr std::size_t kFirstArenaSize = 3128;

} // namespace

namespace common {
// This test program stands in for a compositor library short of memory.
BlockPool& libraryBlockPool() {
    alignas(BlockPool::kAlignment) static std::byte firstArena[kFirstArenaSize];
    static BlockPool pool(firstArena, ArenaMemory{systemMemory, releaseSystemMemory});
    return pool;
}
} // namespace common

TEST(LayerTreeOutOfMemory, LayerIdsStillNameTheirOwnLayersOnceMemoryReturns) {
    platform::RecordingMessageService messages;
    LayerTree tree;
    systemRefuses = true;
    while (tree.allocate() >= 0) {}
    // The refused LayerID was the first of a new block, which the tree had
    // already made for it.
    ASSERT_EQ(tree.highestId() % 2, 1) << "the first arena no longer runs out at a new block";
    EXPECT_GT(messages.count(), 0u);

    systemRefuses = false;
    for (int i = 0; i < 4; ++i) {
        const std::int32_t layerId = tree.allocate();
        ASSERT_GE(layerId, 0);
        ASSERT_NE(tree.find(layerId), nullptr);
        EXPECT_EQ(tree.find(layerId)->layerId, layerId);
        EXPECT_EQ(tree.children(0).back(), layerId);
    }
}
