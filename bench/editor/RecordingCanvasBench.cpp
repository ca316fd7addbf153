// The recording canvas double that the editor tests and benchmarks draw on:
// emptying one page group among many layers must cost that group's layers
// only, as a redraw of a long score in scroll view does it again and again.
#include "tests/support/RecordingCanvas.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

using vl::test::RecordingCanvas;

// A group of state.range(0) layers, filled and emptied, beside as many
// layers of another group that stay.
void BM_RecordingCanvasEmptiesAGroup(benchmark::State& state) {
    const auto layers = int32_t(state.range(0));
    std::optional<RecordingCanvas> canvas;
    int32_t page = 0;
    auto fill = [&](int32_t group) {
        for (int32_t i = 0; i < layers; ++i) canvas->SetLayerParent(canvas->AddLayer(-1), group);
    };
    for (auto _ : state) {
        state.PauseTiming();
        canvas.emplace();
        fill(canvas->AddLayerGroup());
        page = canvas->AddLayerGroup();
        fill(page);
        state.ResumeTiming();
        canvas->RemoveAllSubLayers(page);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RecordingCanvasEmptiesAGroup)->RangeMultiplier(4)->Range(256, 16384)->Complexity(benchmark::oN);

} // namespace
