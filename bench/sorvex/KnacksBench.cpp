#include "layrix/CLayrixCtrl.h"
#include "platform/ui/QtApplication.h"
#include "sorvex/Knacks.h"

#include <benchmark/benchmark.h>

// Every zoom change resizes every glyph through IKnacks, as the glyph set
// does: a 2,000 x 2,000 bitmap shrunk to 0.1 and grown to 2.0. Each result
// is removed again so that the compositor does not grow over the run.
namespace {

constexpr std::int32_t kSide = 2000;

struct Scene {
    Scene() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        platform::ui::ensureApplication();
        control = com::makeObject<layrix::CLayrixCtrl>();
        knacks = com::makeObject<sorvex::Knacks>().get();
        source = control->CreateBitmap(kSide, kSide);
        for (std::int32_t y = 0; y < kSide; ++y)
            for (std::int32_t x = 0; x < kSide; ++x) control->SetPixelBitmap(source, x, y, (x * 7 + y * 13) & 0xFFFFFF);
    }

    com::ComPtr<layrix::CLayrixCtrl> control;
    com::ComPtr<sorvex::IKnacks> knacks;
    std::int32_t source = 0;
};

Scene& scene() {
    static Scene made;
    return made;
}

void resizeAt(benchmark::State& state, float zoom) {
    Scene& s = scene();
    com::IDispatch* compositor = static_cast<layrix::ILayrix*>(s.control.get());
    for (auto _ : state) {
        const std::int32_t made = s.knacks->ResizeBitmap(compositor, s.source, false, zoom);
        benchmark::DoNotOptimize(made);
        s.control->RemoveBitmap(made);
    }
    const std::int64_t side = std::int64_t(float(kSide) * zoom);
    state.SetItemsProcessed(state.iterations() * side * side);
}

void BM_ResizeTo0_1(benchmark::State& state) { resizeAt(state, 0.1f); }
void BM_ResizeTo2_0(benchmark::State& state) { resizeAt(state, 2.0f); }

BENCHMARK(BM_ResizeTo0_1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResizeTo2_0)->Unit(benchmark::kMillisecond);

} // namespace
