/*
 * Measures how fast a Compositor paints whole 1920 x 1080 frames into a device that only keeps the
 * pixel pointer, and reports each rate beside a plain memcpy of the same frame. Each case builds
 * its scene once, then paintFrames hands Paint the full frame rectangle in every iteration through
 * runFrames. runFrames times the whole loop by wall clock, and reportRate turns that time into
 * megapixels per second. The memcpy rate is measured once, on first use, and every later case
 * reuses it for its ratio.
 */
#include "layrix/Compositor.h"
#include "layrix/LayrixConstants.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

using namespace layrix;

namespace {

constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;
// 1920 x 1080 gives 2,073,600 pixels per frame, the count every rate is based on.
constexpr double kFramePixels = double(kWidth) * kHeight;

// Takes the finished frame and keeps it, as a window would.
class NullDevice : public platform::DeviceContext {
public:
    // Marking the pointer as used keeps the compiler from dropping the paint whose result nothing
    // else reads.
    void drawImage24(int, int, int, int, int, const std::uint8_t* pixels) override { benchmark::DoNotOptimize(pixels); }
    int width() const override { return kWidth; }
    int height() const override { return kHeight; }
    int dotsPerInchX() const override { return 96; }
    int dotsPerInchY() const override { return 96; }
};

// Megapixels per second of a plain memcpy of one 1920 x 1080 x 24-bit frame,
// measured once so that every case can show its ratio to it.
double memcpyMegapixelsPerSecond() {
    static const double rate = [] {
        // Bytes are the row stride Bitmap24 reports times the rows, so the copy moves as many
        // bytes as a 24-bit frame holds.
        const std::size_t bytes = std::size_t(Bitmap24::strideFor(kWidth)) * kHeight;
        std::vector<std::uint8_t> from(bytes, 7), to(bytes);
        // The best of several batches, so that a busy machine does not
        // flatter the ratios.
        const int rounds = 50;
        double best = 0;
        for (int batch = 0; batch < 8; ++batch) {
            auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < rounds; ++i) {
                std::memcpy(to.data(), from.data(), bytes);
                benchmark::DoNotOptimize(to.data());
                benchmark::ClobberMemory();
            }
            std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            // For example, 50 frames copied in 0.1 s give 50 x 2,073,600 / 0.1 / 1e6 = 1036.8
            // MPix/s; max keeps the fastest batch.
            best = std::max(best, rounds * kFramePixels / spent.count() / 1e6);
        }
        return best;
    }();
    return rate;
}

// Megapixels per second of the frames just run, beside the memcpy rate.
void reportRate(benchmark::State& state, double pixelsPerFrame, double seconds) {
    // The seconds span the whole loop, including the benchmark library's own bookkeeping, so the
    // rate is slightly below the bare paint rate.
    double rate = double(state.iterations()) * pixelsPerFrame / seconds / 1e6;
    state.counters["MPix_per_s"] = rate;
    state.counters["memcpy_MPix_per_s"] = memcpyMegapixelsPerSecond();
    state.counters["of_memcpy"] = rate / memcpyMegapixelsPerSecond();
}

template <class Frame>
void runFrames(benchmark::State& state, Frame frame) {
    // The loop is timed by its own clock rather than the library's, so reportRate can divide all
    // iterations by one span.
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    reportRate(state, kFramePixels, spent.count());
}

void paintFrames(benchmark::State& state, Compositor& lx) {
    NullDevice device;
    runFrames(state, [&] { lx.Paint(device, 0, 0, kWidth, kHeight); });
}

std::int32_t glyphMask(Compositor& lx) {
    std::int32_t glyph = lx.CreateBitmap(12, 16);
    for (std::int32_t y = 0; y < 16; ++y)
        for (std::int32_t x = 0; x < 12; ++x)
            if ((x - 6) * (x - 6) + (y - 8) * (y - 8) < 30) lx.SetPixelBitmap(glyph, x, y, 0xFFFFFF);
    return glyph;
}

void addGlyphs(Compositor& lx, std::int32_t glyph, std::int32_t parent, std::int32_t count, std::int32_t areaWidth) {
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t layer = lx.AddLayer(glyph);
        lx.SetLayerParent(layer, parent);
        lx.SetLayerRenderMode(layer, layrix::LX_BLEND_STENCIL);
        lx.SetLayerEffectColor(layer, 0x0000C0);
        // The moduli keep each 12 x 16 glyph wholly inside the area, e.g. i = 100 on the frame
        // gives x = 3700 % 1908 = 1792 and y = 5300 % 1064 = 1044.
        lx.MoveLayer(layer, (i * 37) % (areaWidth - 12), (i * 53) % (kHeight - 16));
    }
}

void BM_MemcpyFrame(benchmark::State& state) {
    const std::size_t bytes = std::size_t(Bitmap24::strideFor(kWidth)) * kHeight;
    std::vector<std::uint8_t> from(bytes, 7), to(bytes);
    runFrames(state, [&] {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
}

// (a) One opaque layer covering the frame.
void BM_OpaqueFullFrame(benchmark::State& state) {
    Compositor lx;
    std::int32_t picture = lx.CreateBitmap(kWidth, kHeight);
    // Since y < 1080 < 1920, y % kWidth is y, so this sets one pixel on the diagonal every 7 rows.
    for (std::int32_t y = 0; y < kHeight; y += 7) lx.SetPixelBitmap(picture, y % kWidth, y, 0x336699);
    lx.SetLayerVisibility(lx.AddLayer(picture), LX_VIS_SHOW);
    lx.SetLayerVisibility(0, LX_VIS_SHOW);
    paintFrames(state, lx);
}

// (b) 2,000 glyph masks tinted by their effect colour.
void BM_GlyphLayers(benchmark::State& state) {
    Compositor lx;
    lx.SetLayerVisibility(0, LX_VIS_SHOW);
    addGlyphs(lx, glyphMask(lx), 0, 2000, kWidth);
    paintFrames(state, lx);
    state.counters["layers"] = 2000;
}

// (c) A scene range(0) pixels wide: a tiled paper background and pages of
// glyphs, each page a clipping group, scrolled to its middle.
void BM_WideSceneScrolled(benchmark::State& state) {
    const auto sceneWidth = std::int32_t(state.range(0));
    const std::int32_t pageWidth = 1500;
    Compositor lx;
    lx.SetLayerVisibility(0, LX_VIS_SHOW);
    std::int32_t paper = lx.CreateBitmap(512, 256);
    for (std::int32_t i = 0; i < 512 * 256; i += 13) lx.SetPixelBitmap(paper, i % 512, i / 512, 0xF0F8FF);
    std::int32_t background = lx.AddLayer(paper);
    lx.SetLayerSize(background, sceneWidth, kHeight);
    std::int32_t glyph = glyphMask(lx);
    std::int32_t pages = 0;
    // Only whole pages are added: 4,500 pixels give 3 pages of 1,000 glyphs, and 30,000 give 20.
    for (std::int32_t x = 0; x + pageWidth <= sceneWidth; x += pageWidth, ++pages) {
        std::int32_t page = lx.AddLayerGroup();
        lx.MoveLayer(page, x, 0);
        lx.SetLayerSize(page, pageWidth, kHeight);
        lx.SetLayerClipping(page, true);
        addGlyphs(lx, glyph, page, 1000, pageWidth);
    }
    // Centres the frame on the scene, e.g. 4500 / 2 - 960 = 1290, so the frame spans x 1290 to
    // 3210.
    lx.SetViewportOrigin(sceneWidth / 2 - kWidth / 2, 0);
    paintFrames(state, lx);
    state.counters["pages"] = pages;
    state.counters["layers_drawn/frame"] =
        double(lx.StatisticsGetLayersDrawn()) / double(std::max<std::int64_t>(state.iterations(), 1));
}

} // namespace

BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpaqueFullFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlyphLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideSceneScrolled)->Arg(4'500)->Arg(30'000)->Unit(benchmark::kMillisecond);
