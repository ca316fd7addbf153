#include "tests/support/RealKit.h"

#include "velmora/engraving/clsShapeText.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

double residentStatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) * 1024;
    return 0;
}

// Starts a new peak of the resident memory from what is resident now.
void startResidentPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

// The pixels of the bitmaps the compositor made from the identifier `first`
// on and still holds: identifiers count up and never come back.
double pixelsHeldFrom(vl::Canvas& canvas, int32_t first) {
    const int32_t next = canvas.CreateBitmap(1, 1);
    double pixels = 0;
    for (int32_t id = first; id < next; ++id) pixels += double(canvas.GetBitmapWidth(id)) * canvas.GetBitmapHeight(id);
    canvas.RemoveBitmap(next);
    return pixels;
}

} // namespace

// A text shape at the text dialog's largest size, "W" repeated (the first
// argument) at 2000 points, centred on a Legal page and drawn on the real
// compositor at a zoom (the second argument, in percent), as a new shape
// is drawn: its text made and its layer placed. Counters: the pixels of
// the text's bitmap and how far the drawing raised the resident memory's
// peak. Goal: both stay within a page's pixels at the zoom, whatever the
// length of the text.
static void BM_DrawLargeTextShape(benchmark::State& state) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const auto letters = size_t(state.range(0));
    const float zoom = float(state.range(1)) / 100.0f;
    vl::test::RealKit real(vl::test::programPictures());
    real.kit.Render(real.canvas, zoom);
    const vl::DrawnArea page{0, 0, 8152, 10556};
    const vl::ShapeContext on{real.canvas, real.kit, real.canvas.AddLayerGroup(), &page};
    const std::string text(letters, 'W');
    double pixels = 0, peakGrowth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int32_t first = real.canvas.CreateBitmap(1, 1);
        const double resident = residentStatusBytes("VmRSS");
        startResidentPeak();
        state.ResumeTiming();
        vl::clsShapeText shape(on, 1, 4076, 2000, text, "Arial", 2000, vl::clsShapeText::kCentred);
        shape.Draw(1, true);
        state.PauseTiming();
        peakGrowth = residentStatusBytes("VmHWM") - resident;
        pixels = pixelsHeldFrom(real.canvas, first + 1);
        real.canvas.RemoveBitmap(first);
        state.ResumeTiming();
    }
    state.counters["textBitmapPixels"] = pixels;
    state.counters["pagePixels"] = double(page.right * zoom) * double(page.bottom * zoom);
    state.counters["residentPeakGrowthMB"] = peakGrowth / (1024.0 * 1024.0);
}
BENCHMARK(BM_DrawLargeTextShape)
    ->Args({1000, 10})
    ->Args({9999, 10})
    ->Args({1000, 100})
    ->Args({9999, 100})
    ->Unit(benchmark::kMillisecond);
