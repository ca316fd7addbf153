// The block pool under any sequence of requests and releases, stray and
// repeated releases included, with a first arena of any size and a system
// that runs out of memory. Input: the first arena's size and offset, then
// operations.
//
// Properties: every block is aligned, lies inside one arena and overlaps no
// live block; a block's bytes stay as its owner wrote them until it is
// released; releasing what is not a live block start changes nothing; a
// refused request answers null.
#include "FuzzInput.h"

#include "common/BlockPool.h"
#include "platform/lang/MessageService.h"

#include <cstdlib>
#include <iterator>
#include <map>
#include <vector>

namespace {

// A system with a little memory: a few arenas of modest size.
constexpr std::size_t kMaxSystemArenas = 4;
constexpr std::size_t kMaxSystemArenaBytes = 16u << 20;
std::size_t systemArenas = 0;

void* allocateArena(std::size_t bytes) {
    if (systemArenas >= kMaxSystemArenas || bytes > kMaxSystemArenaBytes) return nullptr;
    ++systemArenas;
    return std::calloc(bytes, 1);
}

void releaseArena(void* memory) {
    --systemArenas;
    std::free(memory);
}

// The bytes at both ends of a block carry its tag.
constexpr std::size_t kTaggedEnd = 32;

struct Block {
    std::uint32_t size;
    std::uint8_t tag;
};

class PoolUnderTest {
public:
    PoolUnderTest(std::span<std::byte> firstArena) : pool_(firstArena, {allocateArena, releaseArena}) {}

    void allocate(std::uint32_t size) {
        auto* p = static_cast<std::uint8_t*>(pool_.alloc(size));
        if (p) take(p, size);
    }

    void allocatePair(std::uint32_t firstSize, std::uint32_t secondSize) {
        void* first = nullptr;
        void* second = nullptr;
        void* answer = pool_.doubleAlloc(firstSize, secondSize, &first, &second);
        VELMORA_FUZZ_CHECK(answer == second);
        if (first) take(static_cast<std::uint8_t*>(first), firstSize);
        if (second) take(static_cast<std::uint8_t*>(second), secondSize);
        if (first && second) VELMORA_FUZZ_CHECK(pool_.sameArena(first, second) || pool_.arenaCount() > 1);
    }

    void release(std::uint32_t pick) {
        if (live_.empty()) return;
        auto it = std::next(live_.begin(), std::ptrdiff_t(pick % live_.size()));
        checkTag(it->first, it->second);
        pool_.free(it->first);
        live_.erase(it);
    }

    // A pointer inside a live block or its next header, never the next
    // block's start: ignored.
    void releaseStray(std::uint32_t pick, std::uint32_t offset) {
        if (live_.empty()) return;
        auto it = std::next(live_.begin(), std::ptrdiff_t(pick % live_.size()));
        const std::uint32_t into = 1 + offset % (it->second.size + 15);
        pool_.free(it->first + into);
        checkAll();
    }

    void checkAll() const {
        for (const auto& [p, block] : live_) checkTag(p, block);
    }

private:
    void take(std::uint8_t* p, std::uint32_t size) {
        VELMORA_FUZZ_CHECK(reinterpret_cast<std::uintptr_t>(p) % common::BlockPool::kAlignment == 0);
        const int arena = pool_.arenaIndexOf(p);
        VELMORA_FUZZ_CHECK(arena >= 0);
        if (size > 0) VELMORA_FUZZ_CHECK(pool_.arenaIndexOf(p + size - 1) == arena);
        // No live block may share a byte with the new one.
        auto after = live_.lower_bound(p);
        if (after != live_.end()) VELMORA_FUZZ_CHECK(after->first >= p + std::max<std::uint32_t>(size, 1));
        if (after != live_.begin()) {
            auto before = std::prev(after);
            VELMORA_FUZZ_CHECK(before->first + std::max<std::uint32_t>(before->second.size, 1) <= p);
        }
        const Block block{size, std::uint8_t(++tags_)};
        fill(p, block);
        live_[p] = block;
    }

    static void fill(std::uint8_t* p, const Block& block) {
        const std::size_t head = std::min<std::size_t>(block.size, kTaggedEnd);
        std::memset(p, block.tag, head);
        std::memset(p + block.size - head, block.tag, head);
    }

    static void checkTag(const std::uint8_t* p, const Block& block) {
        const std::size_t head = std::min<std::size_t>(block.size, kTaggedEnd);
        for (std::size_t i = 0; i < head; ++i) {
            VELMORA_FUZZ_CHECK(p[i] == block.tag);
            VELMORA_FUZZ_CHECK(p[block.size - 1 - i] == block.tag);
        }
    }

    common::BlockPool pool_;
    std::map<std::uint8_t*, Block> live_;
    unsigned tags_ = 0;
};

// Mostly small requests, now and then one of any size.
std::uint32_t requestSize(FuzzInput& input) {
    switch (input.byte() % 4) {
    case 0:
    case 1: return input.byte();
    case 2: return input.value<std::uint16_t>();
    default: return input.value<std::uint32_t>();
    }
}

} // namespace

// The library-wide pool is not used here; the library code wants one.
common::BlockPool& common::libraryBlockPool() {
    alignas(BlockPool::kAlignment) static std::byte firstArena[64];
    static BlockPool pool(firstArena);
    return pool;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::RecordingMessageService boxes; // "Memory Full" is expected here
    FuzzInput input(data, size);
    std::vector<std::byte> firstArena(input.value<std::uint16_t>() + 16);
    const std::size_t skip = input.byte() % 16;
    {
        PoolUnderTest pool(std::span<std::byte>(firstArena).subspan(skip));
        while (!input.done()) {
            switch (input.byte() % 6) {
            case 0:
            case 1: pool.allocate(requestSize(input)); break;
            case 2: pool.release(input.value<std::uint32_t>()); break;
            case 3: pool.releaseStray(input.value<std::uint32_t>(), input.value<std::uint32_t>()); break;
            case 4: {
                const std::uint32_t first = requestSize(input);
                pool.allocatePair(first, requestSize(input));
                break;
            }
            default: pool.checkAll();
            }
        }
        pool.checkAll();
    }
    VELMORA_FUZZ_CHECK(systemArenas == 0);
    return 0;
}
