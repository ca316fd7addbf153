#pragma once
#include "common/GapIndex.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace common {

// Where chained arenas come from: zero-filled memory of at least 16-byte
// alignment, or null when the system has none left. Tests replace it to
// simulate a refusing system.
struct ArenaMemory {
    void* (*allocate)(std::size_t bytes);
    void (*release)(void* memory);
};

ArenaMemory systemArenaMemory();

// A first-fit allocator of blocks in arenas: a first arena handed in by the
// owner (static storage), then a chain of arenas taken from the system.
// Every block is preceded by a 16-byte header holding the offsets of the
// previous and next header and the bytes the block occupies; headers and
// blocks start on 16-byte boundaries so that any object can live in a block.
// Free space is only ever the gap between a block's end and the next header:
// nothing is split, merged or moved. Each arena keeps an index of its gaps, so
// first fit finds the lowest gap that fits without walking every header.
class BlockPool {
public:
    static constexpr std::uint32_t kAlignment = 16;
    static constexpr std::uint32_t kHeaderSize = 16;
    static constexpr std::uint32_t kMinChainedArenaSize = 1'000'000;

    // firstArena must outlive the pool; it is trimmed to 16-byte boundaries.
    explicit BlockPool(std::span<std::byte> firstArena, ArenaMemory memory = systemArenaMemory());
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // At least size bytes (not cleared), or null after the "Memory Full" box.
    void* alloc(std::uint32_t size);
    // Takes back a block this pool gave; null, foreign pointers and blocks
    // that are not live are ignored.
    void free(void* block);
    // True when both lie in one arena, or both lie in none.
    bool sameArena(const void* a, const void* b) const;
    // Two blocks placed in one arena whenever memory allows; answers the
    // second and writes both to the out-pointers (either may be null).
    void* doubleAlloc(std::uint32_t firstSize, std::uint32_t secondSize, void** first, void** second);

    // The arenas in chain order, the first arena at 0.
    std::size_t arenaCount() const;
    std::uint32_t arenaSize(std::size_t index) const;
    // Index of the arena holding p, or -1.
    int arenaIndexOf(const void* p) const;

private:
    struct Header {
        std::uint32_t previous;
        std::uint32_t next;
        std::uint32_t used;
        std::uint32_t reserved;
    };
    struct Arena {
        std::byte* base = nullptr;
        std::uint32_t size = 0;
        std::uint32_t tailOffset = 0;
        Arena* next = nullptr;
        GapIndex gaps;
    };

    static Header headerAt(const Arena& arena, std::uint32_t offset);
    static void storeHeader(Arena& arena, std::uint32_t offset, const Header& header);
    static bool initialise(Arena& arena);
    static void* findIn(Arena& arena, std::uint64_t need);
    static void* placeBehind(Arena& arena, std::uint32_t offset, Header header, std::uint64_t need);
    static void unlink(Arena& arena, std::uint32_t offset, const Header& header);
    static std::uint32_t gapBehind(std::uint32_t offset, const Header& header);
    static void refreshGroup(Arena& arena, std::uint32_t group);
    static void gapGrew(Arena& arena, std::uint32_t offset);

    void* allocateFrom(Arena* start, std::uint64_t need);
    Arena* appendArena(std::uint64_t need);
    Arena* lastArena();
    const Arena* arenaHolding(const void* p) const;

    Arena first_;
    ArenaMemory memory_;
};

// The pool of the library this code is compiled into. Each library defines it
// once, with the size of its own first arena.
BlockPool& libraryBlockPool();

void* BlockPoolAlloc(std::uint32_t size);
void BlockPoolFree(void* block);
bool BlockPoolSameArena(const void* a, const void* b);
void* DornDoubleAlloc(std::uint32_t firstSize, std::uint32_t secondSize, void** first, void** second);

} // namespace common
