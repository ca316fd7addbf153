// A redraw's churn of layers: every glyph of a page added as a layer of the
// page group, then all of them removed again at the next redraw.
#include "layrix/Compositor.h"
#include "layrix/LayrixConstants.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

using namespace layrix;

namespace {

constexpr double kGoalMicrosecondsPerLayer = 1.0;

void addGlyphLayers(Compositor& lx, std::int32_t glyph, std::int32_t page, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t layer = lx.AddLayer(glyph);
        lx.SetLayerParent(layer, page);
        lx.SetLayerRenderMode(layer, layrix::LX_BLEND_STENCIL);
        lx.MoveLayer(layer, (i * 37) % 2000, (i * 53) % 3000);
    }
}

// Seconds of one redraw's churn of count layers on a compositor of its own.
struct Churn {
    explicit Churn(std::int32_t layers) : count(layers) {
        glyph = lx.CreateBitmap(12, 16);
        page = lx.AddLayerGroup();
    }
    void once() {
        addGlyphLayers(lx, glyph, page, count);
        lx.RemoveAllSubLayers(page);
    }

    Compositor lx;
    std::int32_t count;
    std::int32_t glyph;
    std::int32_t page;
};

double secondsPerLayerAt1000() {
    static const double perLayer = [] {
        Churn churn(1000);
        double best = 1e9;
        for (int batch = 0; batch < 10; ++batch) {
            auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 5; ++i) churn.once();
            std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            best = std::min(best, spent.count() / 5 / 1000);
        }
        return best;
    }();
    return perLayer;
}

void BM_LayerChurn(benchmark::State& state) {
    Churn churn(std::int32_t(state.range(0)));
    churn.once(); // the pool's arenas and the lists' storage exist from the first redraw on
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) churn.once();
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double perLayer = spent.count() / double(state.iterations()) / double(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["us_per_layer"] = perLayer * 1e6;
    state.counters["per_layer_vs_1000"] = perLayer / secondsPerLayerAt1000();
    state.counters["of_goal_1us"] = perLayer * 1e6 / kGoalMicrosecondsPerLayer;
}
BENCHMARK(BM_LayerChurn)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

} // namespace
