/*
 * Hands out aligned blocks from a chain of arenas. The first arena is a caller's span; later ones
 * come from an ArenaMemory allocator and are released by the destructor. In each arena, headers
 * form a doubly linked list in address order, from a header at offset 0 to a tail header at the
 * end. Each header records the bytes its block occupies, header included, and its free gap is what
 * lies before the next header. A per-arena GapIndex keeps each address group's first header and
 * largest gap, so a request picks a group first and walks only that group's headers; each list
 * change is followed by the matching index update.
 */
#include "common/BlockPool.h"

#include "platform/lang/MessageService.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace common {

namespace {

// The largest multiple of kAlignment that still fits a 32-bit offset, so every arena size and
// header offset stays representable.
constexpr std::uint64_t kMaxArenaSize = UINT32_MAX - (UINT32_MAX % BlockPool::kAlignment);

// Rounds up to a multiple of kAlignment; with an alignment of 16, for instance, 20 becomes 32 and
// 32 stays 32.
std::uint64_t roundUp(std::uint64_t n) {
    return (n + BlockPool::kAlignment - 1) / BlockPool::kAlignment * BlockPool::kAlignment;
}

// Bytes a block of the given request occupies, header included.
std::uint64_t occupied(std::uint32_t request) { return roundUp(request) + BlockPool::kHeaderSize; }

void reportMemoryFull() {
    platform::msgBox("Memory Full\nCould not allocate new memory.\nI'm sorry..\n\n[DornMem1]", platform::MbOk, "Error");
}

// calloc zeroes the memory, so a chained arena starts zeroed like the first, and the assertion
// guarantees its start meets kAlignment.
void* allocateZeroed(std::size_t bytes) {
    static_assert(alignof(std::max_align_t) >= BlockPool::kAlignment);
    return std::calloc(bytes, 1);
}

void releaseMemory(void* memory) { std::free(memory); }

} // namespace

ArenaMemory systemArenaMemory() { return {allocateZeroed, releaseMemory}; }

// Aligns the start of the caller's span, caps it at kMaxArenaSize and trims it to whole alignment
// units. A span too small for the head and tail headers leaves the first arena without a base, so
// requests then go to chained arenas. The span stays the caller's.
BlockPool::BlockPool(std::span<std::byte> firstArena, ArenaMemory memory) : memory_(memory) {
    auto address = reinterpret_cast<std::uintptr_t>(firstArena.data());
    // Bytes to skip to the next aligned address: zero when the span is already aligned.
    std::size_t skip = (kAlignment - address % kAlignment) % kAlignment;
    std::size_t usable = firstArena.size() > skip ? firstArena.size() - skip : 0;
    usable = std::min<std::size_t>(usable, kMaxArenaSize);
    usable -= usable % kAlignment;
    if (usable >= 2 * kHeaderSize) {
        first_.base = firstArena.data() + skip;
        first_.size = static_cast<std::uint32_t>(usable);
        std::memset(first_.base, 0, usable);
        // On a failed index setup the base is cleared, so findIn and arenaHolding skip this arena.
        if (!initialise(first_)) first_.base = nullptr;
    }
}

// Only chained arenas are released; the first arena's memory belongs to the caller.
BlockPool::~BlockPool() {
    Arena* arena = first_.next;
    while (arena) {
        Arena* next = arena->next;
        memory_.release(arena->base);
        delete arena;
        arena = next;
    }
}

BlockPool::Header BlockPool::headerAt(const Arena& arena, std::uint32_t offset) {
    Header header;
    std::memcpy(&header, arena.base + offset, sizeof header);
    return header;
}

void BlockPool::storeHeader(Arena& arena, std::uint32_t offset, const Header& header) {
    std::memcpy(arena.base + offset, &header, sizeof header);
}

// Lays out an empty arena: header 0 with no block and its next at the tail header, whose fields
// are all zero, so the whole span between them is one gap recorded for group 0.
bool BlockPool::initialise(Arena& arena) {
    if (!arena.gaps.initialise(arena.size)) return false;
    arena.tailOffset = arena.size - kHeaderSize;
    storeHeader(arena, 0, {0, arena.tailOffset, 0, 0});
    storeHeader(arena, arena.tailOffset, {0, 0, 0, 0});
    arena.gaps.setFirstHeader(0, 0);
    arena.gaps.setLargestGap(0, arena.tailOffset);
    return true;
}

// The free bytes behind a header's block (all of header 0's span while it is
// free, since its block then occupies nothing).
std::uint32_t BlockPool::gapBehind(std::uint32_t offset, const Header& header) {
    // Example: a header at 64 using 48 bytes, with its next at 160, leaves 160 - 112 = 48 free
    // bytes.
    return header.next - (offset + header.used);
}

// Works out a group's largest gap again from its own headers.
void BlockPool::refreshGroup(Arena& arena, std::uint32_t group) {
    // A header counts toward the group holding its own offset, even when its gap runs into the
    // next group; the walk stops at the group's end or at the tail header.
    const std::uint32_t end = arena.gaps.groupEnd(group);
    std::uint32_t largest = 0;
    for (std::uint32_t offset = arena.gaps.firstHeader(group);
         offset != GapIndex::kNone && offset < end && offset != arena.tailOffset;) {
        const Header header = headerAt(arena, offset);
        largest = std::max(largest, gapBehind(offset, header));
        offset = header.next;
    }
    arena.gaps.setLargestGap(group, largest);
}

// Only raises the recorded largest gap; a gap that shrank needs refreshGroup instead.
void BlockPool::gapGrew(Arena& arena, std::uint32_t offset) {
    const std::uint32_t group = arena.gaps.groupOf(offset);
    const std::uint32_t gap = gapBehind(offset, headerAt(arena, offset));
    if (gap > arena.gaps.largestGapIn(group)) arena.gaps.setLargestGap(group, gap);
}

// The lowest header whose gap fits: the index names its group, and the
// group's few headers are walked in address order.
void* BlockPool::findIn(Arena& arena, std::uint64_t need) {
    if (!arena.base) return nullptr;
    // Taking the lowest group with a big enough gap gives first fit by address across the arena.
    const std::uint32_t group = arena.gaps.lowestGroupWith(need);
    if (group == GapIndex::kNone) return nullptr;
    const std::uint32_t end = arena.gaps.groupEnd(group);
    for (std::uint32_t offset = arena.gaps.firstHeader(group);
         offset != GapIndex::kNone && offset < end && offset != arena.tailOffset;) {
        const Header header = headerAt(arena, offset);
        if (gapBehind(offset, header) >= need) return placeBehind(arena, offset, header, need);
        offset = header.next;
    }
    return nullptr;
}

void* BlockPool::placeBehind(Arena& arena, std::uint32_t offset, Header header, std::uint64_t need) {
    const std::uint32_t group = arena.gaps.groupOf(offset);
    // A free header 0 takes the block itself, since the list head is never unlinked; the block
    // starts right after that header.
    if (offset == 0 && header.used == 0) {
        header.used = static_cast<std::uint32_t>(need);
        storeHeader(arena, 0, header);
        refreshGroup(arena, group);
        return arena.base + kHeaderSize;
    }
    // Otherwise the new header goes straight after the block of the header at offset and is linked
    // between it and its old next, splitting the gap.
    const std::uint32_t placed = offset + header.used;
    storeHeader(arena, placed, {offset, header.next, static_cast<std::uint32_t>(need), 0});
    Header following = headerAt(arena, header.next);
    following.previous = placed;
    storeHeader(arena, header.next, following);
    header.next = placed;
    storeHeader(arena, offset, header);

    const std::uint32_t placedGroup = arena.gaps.groupOf(placed);
    const std::uint32_t first = arena.gaps.firstHeader(placedGroup);
    // The new header becomes its group's first when that group had none or only later ones. Both
    // groups are then recounted: the old gap shrank, and the new header's gap counts in its own
    // group.
    if (first == GapIndex::kNone || placed < first) arena.gaps.setFirstHeader(placedGroup, placed);
    refreshGroup(arena, group);
    if (placedGroup != group) refreshGroup(arena, placedGroup);
    return arena.base + placed + kHeaderSize;
}

// Removing a header hands its block and its gap to the header before it, whose gap grows by both.
void BlockPool::unlink(Arena& arena, std::uint32_t offset, const Header& header) {
    Header before = headerAt(arena, header.previous);
    before.next = header.next;
    storeHeader(arena, header.previous, before);
    Header after = headerAt(arena, header.next);
    after.previous = header.previous;
    storeHeader(arena, header.next, after);

    const std::uint32_t group = arena.gaps.groupOf(offset);
    // When the removed header led its group, the next header takes its place only if it lies in
    // the same group and is not the tail.
    if (arena.gaps.firstHeader(group) == offset) {
        const bool nextInGroup = header.next < arena.gaps.groupEnd(group) && header.next != arena.tailOffset;
        arena.gaps.setFirstHeader(group, nextInGroup ? header.next : GapIndex::kNone);
    }
    refreshGroup(arena, group);
    // The grown gap counts in the previous header's group, which the refreshGroup above covers
    // only when both share a group.
    if (arena.gaps.groupOf(header.previous) != group) gapGrew(arena, header.previous);
}

BlockPool::Arena* BlockPool::lastArena() {
    Arena* arena = &first_;
    while (arena->next) arena = arena->next;
    return arena;
}

BlockPool::Arena* BlockPool::appendArena(std::uint64_t need) {
    // Room for the request plus the new arena's tail header, but at least kMinChainedArenaSize; a
    // size past 32-bit offsets is refused with the memory-full message.
    std::uint64_t size = std::max<std::uint64_t>(need + kHeaderSize, kMinChainedArenaSize);
    if (size > kMaxArenaSize) {
        reportMemoryFull();
        return nullptr;
    }
    void* memory = memory_.allocate(static_cast<std::size_t>(size));
    if (!memory) {
        reportMemoryFull();
        return nullptr;
    }
    auto* arena = new (std::nothrow) Arena;
    if (!arena) {
        memory_.release(memory);
        return nullptr;
    }
    arena->base = static_cast<std::byte*>(memory);
    arena->size = static_cast<std::uint32_t>(size);
    if (!initialise(*arena)) {
        memory_.release(memory);
        delete arena;
        return nullptr;
    }
    // New arenas go at the end of the chain, so the search runs from the first arena to the
    // newest.
    lastArena()->next = arena;
    return arena;
}

// First fit across the chain from start; only when no arena has room is a new one appended and
// searched.
void* BlockPool::allocateFrom(Arena* start, std::uint64_t need) {
    for (Arena* arena = start; arena; arena = arena->next) {
        if (void* block = findIn(*arena, need)) return block;
    }
    Arena* added = appendArena(need);
    return added ? findIn(*added, need) : nullptr;
}

// The request becomes its rounded size plus one header, which placeBehind records as the block's
// used bytes.
void* BlockPool::alloc(std::uint32_t size) { return allocateFrom(&first_, occupied(size)); }

// Linear search of the chain by address range; null and arenas without a base never match.
const BlockPool::Arena* BlockPool::arenaHolding(const void* p) const {
    if (!p) return nullptr;
    auto address = reinterpret_cast<std::uintptr_t>(p);
    for (const Arena* arena = &first_; arena; arena = arena->next) {
        auto base = reinterpret_cast<std::uintptr_t>(arena->base);
        if (arena->base && address >= base && address - base < arena->size) return arena;
    }
    return nullptr;
}

void BlockPool::free(void* block) {
    auto* arena = const_cast<Arena*>(arenaHolding(block));
    if (!arena) return;
    std::uintptr_t distance = reinterpret_cast<std::uintptr_t>(block) - reinterpret_cast<std::uintptr_t>(arena->base);
    // Only a live block start is taken back: a stray or repeated release would
    // otherwise relink the header list and corrupt the arena.
    if (distance < kHeaderSize || distance % kAlignment != 0) return;
    // The header sits one header before the block; offsets at or past the tail header name no
    // block.
    auto offset = static_cast<std::uint32_t>(distance - kHeaderSize);
    if (offset >= arena->tailOffset) return;
    Header header = headerAt(*arena, offset);
    if (header.used == 0) return;
    // Header 0 stays in the list as its head, so releasing its block only zeroes used and widens
    // its gap.
    if (offset == 0) {
        header.used = 0;
        storeHeader(*arena, 0, header);
        gapGrew(*arena, 0);
        return;
    }
    // A live header's previous lies below it and links back to it; anything else is ignored.
    if (header.previous >= offset || headerAt(*arena, header.previous).next != offset) return;
    unlink(*arena, offset, header);
}

bool BlockPool::sameArena(const void* a, const void* b) const { return arenaHolding(a) == arenaHolding(b); }

// Aims to place both blocks in one arena: a probe the size of both blocks with their headers finds
// an arena with a gap for them, is freed, and the two are then placed by first fit from that
// arena. Both out pointers are cleared first, and the second block is also the return value.
void* BlockPool::doubleAlloc(std::uint32_t firstSize, std::uint32_t secondSize, void** first, void** second) {
    if (first) *first = nullptr;
    if (second) *second = nullptr;
    // The probe reserves one gap large enough for both blocks with their
    // headers; once it is released, both land in that gap.
    std::uint64_t probeNeed = occupied(firstSize) + roundUp(secondSize) + kHeaderSize;
    // appendArena adds a tail header to the need, so the probe is tried only when that sum still
    // fits an arena.
    void* probe = probeNeed + kHeaderSize <= kMaxArenaSize ? allocateFrom(&first_, probeNeed) : nullptr;
    auto* target = const_cast<Arena*>(arenaHolding(probe));
    if (!target) {
        platform::msgBox("Allocated strange memory.", platform::MbOk, "DornDoubleAlloc Fatal Error");
        return nullptr;
    }
    free(probe);

    void* firstBlock = findIn(*target, occupied(firstSize));
    // Without room in the target arena, the first block goes to the arenas after it, a new one
    // being appended when those have none.
    if (!firstBlock) firstBlock = allocateFrom(target->next, occupied(firstSize));
    void* secondBlock = allocateFrom(target, occupied(secondSize));
    if (first) *first = firstBlock;
    if (second) *second = secondBlock;
    return secondBlock;
}

std::size_t BlockPool::arenaCount() const {
    std::size_t count = 0;
    for (const Arena* arena = &first_; arena; arena = arena->next) ++count;
    return count;
}

// An index past the last arena gives 0.
std::uint32_t BlockPool::arenaSize(std::size_t index) const {
    const Arena* arena = &first_;
    while (arena && index--) arena = arena->next;
    return arena ? arena->size : 0;
}

// -1 when no arena holds p, null included.
int BlockPool::arenaIndexOf(const void* p) const {
    const Arena* holder = arenaHolding(p);
    int index = 0;
    for (const Arena* arena = &first_; arena; arena = arena->next, ++index) {
        if (arena == holder) return index;
    }
    return -1;
}

// These free functions forward to the pool returned by libraryBlockPool.
void* BlockPoolAlloc(std::uint32_t size) { return libraryBlockPool().alloc(size); }

void BlockPoolFree(void* block) { libraryBlockPool().free(block); }

bool BlockPoolSameArena(const void* a, const void* b) { return libraryBlockPool().sameArena(a, b); }

void* DornDoubleAlloc(std::uint32_t firstSize, std::uint32_t secondSize, void** first, void** second) {
    return libraryBlockPool().doubleAlloc(firstSize, secondSize, first, second);
}

} // namespace common
