#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// The pixel bytes of one page picture at 96 dpi (a 24-bit A4 page), the
// array the page drawing hands out for every page it turns into a picture.
constexpr uint32_t kPageBytes = 816 * 3 * 1123;

// Destroying an array of plain numbers: one release of its block, however
// many elements it holds. The small and the page-sized arrays should cost
// about the same.
void BM_SafeArrayDestroyPlain(benchmark::State& state) {
    const auto count = uint32_t(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        com::SAFEARRAY* array = com::SafeArrayCreateVector(com::VT_UI1, 0, count);
        state.ResumeTiming();
        benchmark::DoNotOptimize(com::SafeArrayDestroy(array));
    }
    state.SetLabel("goal: plain elements freed in one step, the page costs as the 16-byte array");
}
BENCHMARK(BM_SafeArrayDestroyPlain)->Arg(16)->Arg(kPageBytes)->Unit(benchmark::kMicrosecond);

} // namespace
