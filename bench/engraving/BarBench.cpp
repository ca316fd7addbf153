#include "tests/support/RealKit.h"

#include "velmora/engraving/BarDrawing.h"
#include "velmora/engraving/BarLayout.h"
#include "velmora/engraving/clsAllePaginas.h"
#include "velmora/engraving/clsCalcMaatSync.h"
#include "velmora/model/ScoreValues.h"
#include "velmora/model/clsSyncMaatGroep.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

// One bar of 4 staves × 4 voices × 8 eighth notes, as a busy bar of a
// score: every voice beamed in pairs, one note in four with an accidental
// to show, stems forced in voices 1 and 2. A relayout of 1,000 such bars
// is what a large score costs at every change of its spacing.
namespace {

constexpr int32_t kStaves = 4, kChords = 8;

std::unique_ptr<vl::clsSyncMaatGroep> busyBar() {
    auto score = std::make_unique<vl::clsSyncMaatGroep>();
    score->Constructor(std::make_shared<vl::clsCalcMaatSync>());
    score->WantSyncMaatCount(1);
    score->EverySyncMaatMustHaveMatenCount(kStaves * vl::clsSyncMaat::kVoicesPerStaff);
    vl::clsSyncMaat& bar = *score->GetSyncMaatItem(1);
    bar.KeySignatureNr(1);
    for (int32_t m = 1; m <= bar.GetMaatCount(); ++m) {
        vl::clsMaat& maat = *bar.GetMaatItem(m);
        const int32_t voice = (m - 1) % vl::clsSyncMaat::kVoicesPerStaff + 1;
        if (voice == 1) maat.clef(1);
        for (int32_t c = 1; c <= kChords; ++c) {
            auto chord = std::make_shared<vl::clsAccoord>();
            maat.AddAccoord(chord);
            const int32_t position = voice * 2 + c % 3 - 2;
            chord->InsertNote(position, c % 4 == 1 ? 1 : 0);
            chord->Duration(192);
            chord->FlagCount(1);
            chord->WunitsInMeasure(300);
        }
    }
    return score;
}

struct BarScene {
    explicit BarScene(float zoom) {
        real.kit.Render(real.canvas, zoom);
        page = real.canvas.AddLayerGroup();
        score = busyBar();
    }

    vl::clsSyncMaat& bar() { return *score->GetSyncMaatItem(1); }

    void layOut() { vl::layOutBarWithAccidentals(*score, 1); }

    // Every staff of the bar, as the staff-line drawing has it drawn.
    void draw() {
        real.canvas.RemoveAllSubLayers(page);
        vl::clsSyncMaat& b = bar();
        for (int32_t staff = 1; staff <= kStaves; ++staff)
            vl::BarDrawing(b).RenderTo(canvas, real.kit, nullptr, nullptr, page, staff, 1000,
                                       1800 + vl::clsAllePaginas::kSystemPitch * staff, 1, 0, b.WUnits(),
                                       vl::kWholeNoteTicks, 0xFFFFFF, vl::kQuarterNoteTicks);
    }

    bool offscreen = ::setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;
    vl::test::RealKit real{vl::test::programPictures()};
    std::shared_ptr<vl::Canvas> canvas{std::shared_ptr<vl::Canvas>{}, &real.canvas};
    int32_t page = 0;
    // After the kit: the bar's beam groups use the canvas until they go.
    std::unique_ptr<vl::clsSyncMaatGroep> score;
};

} // namespace

// The synchroniser alone on the bar: 128 chords aligned by time.
static void BM_SynchroniseBar(benchmark::State& state) {
    BarScene scene(0.1f);
    vl::clsCalcMaatSync synchroniser;
    for (auto _ : state) {
        synchroniser.SyncBar(scene.bar());
        benchmark::DoNotOptimize(synchroniser.SyncWidth);
    }
}
BENCHMARK(BM_SynchroniseBar)->Unit(benchmark::kMicrosecond);

// What a redraw does for a changed bar before it is drawn: the shown
// accidentals of its 16 voice-measures and its layout.
static void BM_LayOutBar(benchmark::State& state) {
    BarScene scene(0.1f);
    for (auto _ : state) scene.layOut();
}
BENCHMARK(BM_LayOutBar)->Unit(benchmark::kMicrosecond);

// Lay out and draw the bar (beams grouped and rasterised, every chord
// placed as layers of the real compositor) at a zoom in percent.
static void BM_LayOutAndDrawBar(benchmark::State& state) {
    BarScene scene(float(state.range(0)) / 100.0f);
    for (auto _ : state) {
        scene.layOut();
        scene.draw();
    }
}
BENCHMARK(BM_LayOutAndDrawBar)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
