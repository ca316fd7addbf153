#include "tests/support/RealKit.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

// Render of the complete glyph set at a zoom (the argument in percent): the
// note heads and staff strips computed pixel by pixel, the 45 pictures
// loaded and resampled. Each run adds a new set to the compositor, as a
// zoom change does; the compositor is made afresh every 20 runs so the
// old sets do not pile up.
static void BM_RenderGlyphSet(benchmark::State& state) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const float zoom = float(state.range(0)) / 100.0f;
    auto real = std::make_unique<vl::test::RealKit>(vl::test::programPictures());
    int runs = 0;
    for (auto _ : state) {
        if (++runs % 20 == 0) {
            state.PauseTiming();
            real = std::make_unique<vl::test::RealKit>(vl::test::programPictures());
            state.ResumeTiming();
        }
        real->kit.Render(real->canvas, zoom);
    }
}
BENCHMARK(BM_RenderGlyphSet)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
