#include "common/BlockPool.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace common {
BlockPool& libraryBlockPool() {
    alignas(16) static std::byte arena[500'000];
    static BlockPool pool(arena);
    return pool;
}
} // namespace common

namespace {

// A mix of small records, medium buffers and a few large ones, with about a
// third released and re-requested in between, as the layer tree and the
// script machine use the pool.
std::vector<std::uint32_t> mixedSizes() {
    std::vector<std::uint32_t> sizes;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 512; ++i) {
        seed = seed * 1103515245u + 12345u;
        std::uint32_t pick = (seed >> 16) % 100;
        sizes.push_back(pick < 70 ? 16 + pick % 112 : pick < 97 ? 400 + pick * 30 : 4000 + pick * 100);
    }
    return sizes;
}

template <class Alloc, class Free>
void runPattern(benchmark::State& state, Alloc allocate, Free release) {
    const std::vector<std::uint32_t> sizes = mixedSizes();
    std::vector<void*> blocks(sizes.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < sizes.size(); ++i) blocks[i] = allocate(sizes[i]);
        for (std::size_t i = 0; i < sizes.size(); i += 3) release(blocks[i]);
        for (std::size_t i = 0; i < sizes.size(); i += 3) blocks[i] = allocate(sizes[i]);
        for (void* block : blocks) release(block);
        benchmark::DoNotOptimize(blocks.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sizes.size() * 4 / 3));
}

void BM_BlockPoolMixed(benchmark::State& state) {
    runPattern(
        state, [](std::uint32_t n) { return common::BlockPoolAlloc(n); }, [](void* p) { common::BlockPoolFree(p); });
}

void BM_MallocMixed(benchmark::State& state) {
    runPattern(
        state, [](std::uint32_t n) { return std::malloc(n); }, [](void* p) { std::free(p); });
}

} // namespace

BENCHMARK(BM_BlockPoolMixed);
BENCHMARK(BM_MallocMixed);
