#include "layrix/CLayrixCtrl.h"
#include "layrix/LayrixConstants.h"
#include "platform/ui/QtApplication.h"

#include <QCoreApplication>
#include <QTest>

#include <benchmark/benchmark.h>

// Painting a 1920 x 1080 control that shows a scrolled page of 2,000 glyph
// layers, as the score editor does: once whole, and once for the rectangle
// of one bar, which must cost about its own area.
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kGlyphs = 2000;
constexpr int kPageOrigin = 5000;

class Scene {
public:
    Scene() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        platform::ui::ensureApplication();
        control = com::makeObject<layrix::CLayrixCtrl>();
        window = control->window();
        window->resize(kWidth, kHeight);
        window->show();
        (void)QTest::qWaitForWindowExposed(window);
        build();
    }

    void build() {
        auto& c = *control;
        const std::int32_t page = c.AddLayerGroup();
        c.MoveLayer(page, kPageOrigin, kPageOrigin);
        const std::int32_t paper = c.AddLayerGroup();
        c.SetLayerParent(paper, page);
        c.SetLayerSize(paper, 2480, 3508);
        c.SetLayerRenderMode(paper, layrix::LX_BLEND_FILL);
        c.SetLayerEffectColor(paper, 0xFFFFFF);
        c.put_RenderMode(0);

        // Glyph masks: white ink on black, drawn through render mode 2.
        const std::int32_t head = maskBitmap(14, 12);
        const std::int32_t stem = maskBitmap(2, 50);
        for (int i = 0; i < kGlyphs; ++i) {
            const std::int32_t glyph = c.AddLayer(i % 2 == 0 ? head : stem);
            c.SetLayerParent(glyph, page);
            c.SetLayerRenderMode(glyph, layrix::LX_BLEND_STENCIL);
            c.SetLayerEffectColor(glyph, 0x000000);
            const int column = (i / 2) % 100;
            const int row = (i / 2) / 100;
            c.MoveLayer(glyph, 100 + column * 22 + (i % 2) * 12, 150 + row * 110 - (i % 2) * 40);
        }
        // Scrolled: the page's top-left corner lies off the window.
        c.SetViewportOrigin(kPageOrigin + 60, kPageOrigin + 40);
    }

    std::int32_t maskBitmap(int width, int height) {
        const std::int32_t bitmap = control->CreateBitmap(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) control->SetPixelBitmap(bitmap, x, y, 0xFFFFFF);
        return bitmap;
    }

    com::ComPtr<layrix::CLayrixCtrl> control;
    layrix::LayrixWindow* window = nullptr;
};

Scene& scene() {
    static Scene* shared = new Scene;
    return *shared;
}

void paint(benchmark::State& state, int left, int top, int right, int bottom) {
    Scene& s = scene();
    const double pixels = double(right - left) * double(bottom - top);
    s.control->StatisticsResetLayersDrawn();
    for (auto _ : state) {
        s.control->RefreshRect(left, top, right, bottom);
        QCoreApplication::processEvents();
    }
    state.counters["pixels"] = pixels;
    state.counters["layers_drawn"] = double(s.control->StatisticsGetLayersDrawn()) / double(state.iterations());
}

void BM_FullRepaint(benchmark::State& state) { paint(state, 0, 0, kWidth, kHeight); }

// One bar of the score: about 300 x 400 pixels.
void BM_BarRefresh(benchmark::State& state) { paint(state, 800, 300, 1100, 700); }

// What every refresh costs whatever its size: the walk over the tree and
// the window system's round trip.
void BM_PixelRefresh(benchmark::State& state) { paint(state, 900, 500, 901, 501); }

} // namespace

BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixelRefresh)->Unit(benchmark::kMillisecond);
