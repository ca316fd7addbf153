/*
 * Tests BlockPool, a first-fit allocator that hands out 16-byte aligned blocks behind 16-byte
 * headers, first from a fixed first arena and then from arenas it chains from system memory. The
 * tests pin exact addresses, arena sizes and the messages shown when memory is refused, each with
 * a fresh fixture arena and a recorder for the messages. A last test runs the pool and a plain
 * header-walking model on the same random requests and frees and demands equal addresses.
 */
#include "common/BlockPool.h"

#include "platform/lang/MessageService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

using namespace common;

namespace common {
// This test program stands in for a library with a small first arena.
BlockPool& libraryBlockPool() {
    // Static storage keeps the library's first arena alive for the whole program; like the fixture
    // arena it is 16-aligned.
    alignas(16) static std::byte arena[2000];
    static BlockPool pool(arena);
    return pool;
}
} // namespace common

namespace {

constexpr std::uint32_t kSmallArena = 2000;

// System memory that always refuses, so any request beyond the first arena fails; release has
// nothing to give back.
void* refuse(std::size_t) { return nullptr; }
void release(void*) {}

// A fresh pool with its own first arena for each test.
struct PoolFixture : ::testing::Test {
    alignas(16) std::byte arena[kSmallArena];
    // The tests read the text and caption of the pool's messages from this recorder.
    platform::RecordingMessageService messages;
};

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

} // namespace

TEST_F(PoolFixture, ZeroByteBlocksAreDistinctAndAligned) {
    BlockPool pool(arena);
    void* a = pool.alloc(0);
    void* b = pool.alloc(0);
    void* c = pool.alloc(5);
    void* d = pool.alloc(1);
    ASSERT_TRUE(a && b && c && d);
    EXPECT_NE(a, b);
    EXPECT_EQ(address(b) - address(a), 16u); // a header alone
    EXPECT_EQ(address(c) - address(b), 16u);
    EXPECT_EQ(address(d) - address(c), 32u); // 5 bytes round to 16, plus a header
    for (void* p : {a, b, c, d}) EXPECT_EQ(address(p) % 16, 0u);
    // Header 0 sits at the start of the arena, so the first block's data starts 16 bytes in.
    EXPECT_EQ(address(a), address(arena) + 16);
}

TEST_F(PoolFixture, FirstArenaHoldsUpToItsSizeLessTwoHeaders) {
    {
        BlockPool pool(arena);
        // 1968 bytes plus a header is 1984, exactly the arena less its final header; 1969 rounds
        // to 1984, needs 2000 and moves to a chained arena.
        EXPECT_EQ(pool.arenaIndexOf(pool.alloc(kSmallArena - 32)), 0);
        EXPECT_EQ(pool.arenaCount(), 1u);
    }
    BlockPool pool(arena);
    EXPECT_EQ(pool.arenaIndexOf(pool.alloc(kSmallArena - 31)), 1);
    EXPECT_EQ(pool.arenaSize(1), BlockPool::kMinChainedArenaSize);
}

TEST_F(PoolFixture, ChainedArenaSizeFollowsTheRequest) {
    struct Case {
        std::uint32_t request;
        std::uint32_t arenaSize;
    };
    // The arena is the rounded request plus two headers, at least the minimum: 999,968 + 32 =
    // 1,000,000; 999,969 rounds to 999,984, giving 1,000,016; 3000 is lifted to 1,000,000.
    for (Case c :
         {Case{3000, 1'000'000}, Case{999'968, 1'000'000}, Case{999'969, 1'000'016}, Case{1'500'000, 1'500'032}}) {
        BlockPool pool(arena);
        void* block = pool.alloc(c.request);
        ASSERT_NE(block, nullptr) << c.request;
        EXPECT_EQ(pool.arenaIndexOf(block), 1) << c.request;
        EXPECT_EQ(pool.arenaSize(1), c.arenaSize) << c.request;
        std::memset(block, 0xAB, c.request); // the whole request is usable
    }
}

TEST_F(PoolFixture, NewArenaIsAppendedBehindFullOnes) {
    BlockPool pool(arena);
    void* big1 = pool.alloc(600'000);
    // The second 600,016 bytes do not fit in what the first chained arena has left, so a third
    // arena goes at the end of the chain.
    void* big2 = pool.alloc(600'000);
    EXPECT_EQ(pool.arenaIndexOf(big1), 1);
    EXPECT_EQ(pool.arenaIndexOf(big2), 2);
    EXPECT_EQ(pool.arenaIndexOf(pool.alloc(100)), 0); // first fit still starts at the front
}

TEST_F(PoolFixture, ReleasedFirstBlockKeepsHeaderZero) {
    BlockPool pool(arena);
    // first holds header 0 and spans 80 bytes; second follows at offset 80. After the free, 80
    // bytes need 96 and miss the 80-byte gap, while 48 need 64 and land back at offset 0.
    void* first = pool.alloc(64);
    void* second = pool.alloc(16);
    pool.free(first);
    // Too large for the gap before the second block: goes behind it.
    void* large = pool.alloc(80);
    EXPECT_GT(address(large), address(second));
    // Fits before the second block: reuses offset 0.
    EXPECT_EQ(pool.alloc(48), first);
}

TEST_F(PoolFixture, ReleasedBlockIsHandedOutAgain) {
    BlockPool pool(arena);
    pool.alloc(10);
    void* middle = pool.alloc(100);
    void* last = pool.alloc(10);
    pool.free(middle);
    EXPECT_EQ(pool.alloc(100), middle);
    EXPECT_GT(address(pool.alloc(10)), address(last));
}

TEST_F(PoolFixture, ForeignAndRepeatedReleasesAreIgnored) {
    BlockPool pool(arena);
    void* a = pool.alloc(32);
    void* b = pool.alloc(32);
    void* c = pool.alloc(32);
    std::memset(c, 0x5A, 32);
    int outside = 0;
    pool.free(nullptr);
    pool.free(&outside);
    pool.free(static_cast<std::byte*>(b) + 4); // not a block start
    pool.free(b);
    pool.free(b); // a second release must not unlink a again
    void* again = pool.alloc(32);
    EXPECT_EQ(again, b);
    // Each 32-byte block spans 48 bytes: a at 0, b at 48, c at 96, so the next data starts 48
    // bytes after c's.
    EXPECT_EQ(pool.alloc(32), static_cast<std::byte*>(c) + 48);
    EXPECT_EQ(static_cast<unsigned char*>(c)[31], 0x5A);
    EXPECT_EQ(pool.arenaIndexOf(a), 0);
}

TEST_F(PoolFixture, HugeRequestsNeverTakeASmallGap) {
    // The system refuses here, so only an arena of the full size could serve them.
    BlockPool pool(arena, ArenaMemory{refuse, release});
    // Rounding these sizes to 16 and adding headers passes 32 bits; each must fail with a message,
    // not wrap into a size a gap could hold.
    for (std::uint32_t request : {UINT32_MAX, UINT32_MAX - 20, 0x80000000u + 5}) {
        EXPECT_EQ(pool.alloc(request), nullptr) << request;
    }
    ASSERT_EQ(messages.count(), 3u);
    EXPECT_EQ(messages.last().text, "Memory Full\nCould not allocate new memory.\nI'm sorry..\n\n[DornMem1]");
    EXPECT_EQ(messages.last().caption, "Error");
    EXPECT_EQ(pool.arenaIndexOf(pool.alloc(16)), 0); // the pool stays usable
}

TEST_F(PoolFixture, RefusedSystemMemoryShowsMemoryFull) {
    BlockPool pool(arena, ArenaMemory{refuse, release});
    EXPECT_EQ(pool.alloc(5000), nullptr);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().caption, "Error");
    EXPECT_NE(pool.alloc(100), nullptr); // still fits the first arena
}

TEST_F(PoolFixture, PairedBlocksShareAnArena) {
    BlockPool pool(arena);
    // 1904 bytes plus a header is 1920, leaving a 64-byte gap; the pair needs 128 + 48 bytes, so
    // both go to a new arena.
    void* filler = pool.alloc(kSmallArena - 32 - 64); // leaves one small gap
    ASSERT_EQ(pool.arenaIndexOf(filler), 0);
    void* first = nullptr;
    void* second = nullptr;
    void* answer = pool.doubleAlloc(100, 32, &first, &second);
    EXPECT_EQ(answer, second);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(pool.sameArena(first, second));
    EXPECT_EQ(pool.arenaIndexOf(first), 1);

    void* small1 = nullptr;
    void* small2 = nullptr;
    pool.free(filler);
    pool.doubleAlloc(16, 16, &small1, &small2);
    EXPECT_EQ(pool.arenaIndexOf(small1), 0);
    EXPECT_EQ(pool.arenaIndexOf(small2), 0);
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(PoolFixture, PairWithoutMemoryReportsStrangeMemory) {
    BlockPool pool(arena, ArenaMemory{refuse, release});
    // Outputs start non-null so the test shows that doubleAlloc clears both on failure.
    void* first = &first;
    void* second = &second;
    EXPECT_EQ(pool.doubleAlloc(3000, 32, &first, &second), nullptr);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    ASSERT_EQ(messages.count(), 2u);
    EXPECT_EQ(messages.last().text, "Allocated strange memory.");
    EXPECT_EQ(messages.last().caption, "DornDoubleAlloc Fatal Error");
}

TEST(BlockPoolSameArena, PointersOutsideEveryArenaCompareEqual) {
    int x = 0;
    int y = 0;
    // Null and pointers outside the library pool's arenas count as sharing one; a pool block and a
    // stack address do not.
    EXPECT_TRUE(BlockPoolSameArena(&x, &y));
    EXPECT_TRUE(BlockPoolSameArena(nullptr, &y));
    void* block = BlockPoolAlloc(8);
    EXPECT_FALSE(BlockPoolSameArena(block, &x));
    BlockPoolFree(block);
}

TEST(BlockPoolLibrary, FreeFunctionsUseTheLibraryPool) {
    void* first = nullptr;
    void* second = nullptr;
    DornDoubleAlloc(1500, 32, &first, &second); // does not fit beside other blocks
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(BlockPoolSameArena(first, second));
    BlockPoolFree(first);
    BlockPoolFree(second);
    std::vector<void*> blocks;
    // Sizes up to 1393 bytes, 200 of them, overflow the 2000-byte library arena, so the free
    // functions must chain arenas too.
    for (int i = 0; i < 200; ++i) blocks.push_back(BlockPoolAlloc(static_cast<std::uint32_t>(i * 7)));
    for (void* b : blocks) EXPECT_NE(b, nullptr);
    for (void* b : blocks) BlockPoolFree(b);
}

namespace {

// The chained arenas handed out, in order, so that a test can tell where in
// its arena each block landed.
std::vector<std::byte*>& recordedArenas() {
    // Arenas are recorded in request order, which matches the pool's arena index: arena i is
    // element i - 1.
    static std::vector<std::byte*> arenas;
    return arenas;
}
void* allocateRecorded(std::size_t bytes) {
    auto* memory = static_cast<std::byte*>(std::calloc(bytes, 1));
    recordedArenas().push_back(memory);
    return memory;
}
void releaseRecorded(void* memory) { std::free(memory); }

// First fit told plainly: every arena's headers walked from the first, in
// address order; the first gap behind a block that fits wins.
class WalkingFirstFit {
public:
    explicit WalkingFirstFit(std::uint32_t firstArenaSize) { arenas_.push_back({firstArenaSize, false, {}}); }

    struct Place {
        std::size_t arena;
        std::uint32_t offset; // of the block's header
    };

    Place alloc(std::uint32_t request) {
        // The request rounded to 16 plus a header, in 64 bits so UINT32_MAX does not wrap: 5 gives
        // 32.
        const std::uint64_t need = (std::uint64_t{request} + 15) / 16 * 16 + 16;
        for (std::size_t i = 0; i < arenas_.size(); ++i) {
            if (auto offset = findIn(arenas_[i], need)) return {i, *offset};
        }
        // The new arena holds need plus the final header, at least the minimum, so findIn always
        // succeeds in it.
        arenas_.push_back(
            {std::uint32_t(std::max<std::uint64_t>(need + 16, BlockPool::kMinChainedArenaSize)), false, {}});
        return {arenas_.size() - 1, *findIn(arenas_.back(), need)};
    }

    void free(Place place) {
        Arena& arena = arenas_[place.arena];
        // Header 0 stays when its block is freed, so only the flag clears; other headers leave the
        // map.
        if (place.offset == 0)
            arena.zeroUsed = false;
        else
            arena.blocks.erase(place.offset);
    }

private:
    struct Arena {
        std::uint32_t size;
        bool zeroUsed; // header 0 holds a block
        std::map<std::uint32_t, std::uint64_t> blocks; // header offset (not 0) -> bytes occupied
        std::uint64_t zeroBytes = 0;
    };

    static std::optional<std::uint32_t> findIn(Arena& arena, std::uint64_t need) {
        // The last 16 bytes hold the closing header, so blocks must end by size - 16.
        const std::uint64_t tail = arena.size - 16;
        auto nextAfter = [&](std::uint64_t offset) {
            auto it = arena.blocks.upper_bound(std::uint32_t(offset));
            return it == arena.blocks.end() ? tail : std::uint64_t(it->first);
        };
        // The gap after header 0 starts where its block ends, or at 0 when it is empty, and runs
        // to the next header.
        const std::uint64_t zeroEnd = arena.zeroUsed ? arena.zeroBytes : 0;
        if (nextAfter(0) - zeroEnd >= need) {
            if (!arena.zeroUsed) {
                arena.zeroUsed = true;
                arena.zeroBytes = need;
                return 0;
            }
            // Header 0 is taken, so the new block gets its own header where header 0's block ends.
            arena.blocks[std::uint32_t(zeroEnd)] = need;
            return std::uint32_t(zeroEnd);
        }
        // Then each block's trailing gap in address order; the first that holds need wins.
        for (auto [offset, bytes] : arena.blocks) {
            const std::uint64_t end = offset + bytes;
            if (nextAfter(offset) - end >= need) {
                arena.blocks[std::uint32_t(end)] = need;
                return std::uint32_t(end);
            }
        }
        return std::nullopt;
    }

    std::vector<Arena> arenas_;
};

} // namespace

// Thousands of requests of mixed sizes, with blocks released at random in
// between, land at exactly the place a walk from the first header finds.
TEST_F(PoolFixture, IndexedFirstFitGivesTheAddressesOfAWalk) {
    recordedArenas().clear();
    BlockPool pool(arena, ArenaMemory{allocateRecorded, releaseRecorded});
    WalkingFirstFit walk(kSmallArena);
    struct Live {
        void* block;
        WalkingFirstFit::Place place;
    };
    std::vector<Live> live;
    // A fixed seed and a linear congruential step make every run repeat exactly.
    std::uint32_t seed = 2024;
    auto random = [&seed](std::uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    for (int step = 0; step < 20'000; ++step) {
        // About 45 percent of steps free a random live block in both pool and model; moving the
        // last entry into its slot keeps removal cheap.
        if (!live.empty() && random(100) < 45) {
            std::size_t victim = random(std::uint32_t(live.size()));
            pool.free(live[victim].block);
            walk.free(live[victim].place);
            live[victim] = live.back();
            live.pop_back();
            continue;
        }
        const std::uint32_t pick = random(100);
        // 80 percent under 200 bytes, 18 percent under 5000, 2 percent from 200,000 to 1,099,999,
        // large enough to need chained arenas.
        const std::uint32_t request = pick < 80 ? random(200) : pick < 98 ? random(5000) : 200'000 + random(900'000);
        void* block = pool.alloc(request);
        WalkingFirstFit::Place place = walk.alloc(request);
        std::byte* base = place.arena == 0 ? reinterpret_cast<std::byte*>(arena) : recordedArenas()[place.arena - 1];
        // The data follows the 16-byte header at the model's offset.
        ASSERT_EQ(block, base + place.offset + 16) << "step " << step << ", request " << request;
        live.push_back({block, place});
    }
    // More than three arenas shows that chained arenas were exercised.
    EXPECT_GT(pool.arenaCount(), 3u);
}
