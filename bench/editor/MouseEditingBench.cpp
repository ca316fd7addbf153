#include "tests/support/EditingScene.h"
#include "tests/support/RealKit.h"

#include "velmora/model/ScoreValues.h"
#include "velmora/model/clsAccoord.h"
#include "velmora/model/clsMaat.h"

#include <benchmark/benchmark.h>

#include <memory>

// A document window's editing on a score of 1,000 bars of two staves, each
// bar with four quarters above and a half and two quarters below, shown
// in page view at zoom 0.1 on the page that holds bar 500.
namespace {

using namespace vl;

constexpr int32_t kBars = 1000, kEditedBar = 500;

void addChord(clsMaat& maat, int32_t position, int32_t ticks, int32_t width) {
    auto chord = std::make_shared<clsAccoord>();
    maat.AddAccoord(chord);
    chord->InsertNote(position, 0);
    chord->Duration(ticks);
    chord->WunitsInMeasure(width);
}

// The editing of the tests on the real compositor, with the quarter-note
// tool chosen and the page of bar 500 shown.
struct EditingBench {
    EditingBench() {
        auto document = scene.blankDocument();
        document->WantCounts(kBars, document->GroepCount());
        for (int32_t m = 1; m <= kBars; ++m) {
            clsSyncMaat& bar = *document->Score.GetSyncMaatItem(m);
            for (int32_t c = 0; c < 4; ++c) addChord(*bar.GetMaatGroupItem(1), 2 + c, kQuarterNoteTicks, 400);
            addChord(*bar.GetMaatGroupItem(2), 3, 2 * kQuarterNoteTicks, 500);
            for (int32_t c = 0; c < 2; ++c) addChord(*bar.GetMaatGroupItem(2), 5 - c, kQuarterNoteTicks, 400);
        }
        scene.open(std::move(document));
        scene.window.page = scene.pages.ResultsMeasure().GetPageNrByMeasure(kEditedBar);
        scene.session->Redraw();
        edited = scene.drawnBar(kEditedBar, 1);
        scene.cursor.CursorID = clsCursor::kQuarterNote;
    }

    test::RealKit real{test::programPictures()};
    test::EditingScene<> scene{real.canvas, real.kit, 0.1f};
    test::StaffBar edited;
};

// A press that puts a new chord first in bar 500, then the timer's tick:
// the bar's new layout, the redraw of the page shown and the snapshot.
void BM_PressAddingANoteAndTheTickAfterIt(benchmark::State& state) {
    EditingBench bench;
    test::EditingScene<>& scene = bench.scene;
    clsMaat& measure = *scene.document->Score.GetSyncMaatItem(kEditedBar)->GetMaatGroupItem(1);
    for (auto _ : state) {
        scene.press(bench.edited.BarX + 20, bench.edited.yOf(6));
        scene.tick();
        state.PauseTiming();
        if (measure.GetAccoordCount() != 5) state.SkipWithError("the press added no chord");
        measure.RemoveAccoord(measure.GetAccoordItem(1));
        scene.tick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PressAddingANoteAndTheTickAfterIt)->Unit(benchmark::kMillisecond);

// The same click as the compositor control delivers it: the press for the
// control (layer 0), then for layer 1, which hears every press (the
// window's background), each an edit of the session; then the tick. The
// second press changes nothing, so the click writes the document and reads
// it back once, and the tick keeps those bytes as its snapshot.
void BM_ClickAddingANoteAsTheControlDeliversIt(benchmark::State& state) {
    EditingBench bench;
    test::EditingScene<>& scene = bench.scene;
    clsMaat& measure = *scene.document->Score.GetSyncMaatItem(kEditedBar)->GetMaatGroupItem(1);
    const int32_t x = scene.px(bench.edited.BarX + 20), y = scene.px(bench.edited.yOf(6));
    int64_t writes = 0, readBacks = 0;
    for (auto _ : state) {
        const DocumentSession::Work before = scene.session->WorkDone();
        for (const int32_t layer : {0, 1}) scene.editing->Layrix1_MouseButtonDown(layer, 1, x, y);
        scene.session->Timer1_Timer();
        writes += scene.session->WorkDone().writes - before.writes;
        readBacks += scene.session->WorkDone().readBacks - before.readBacks;
        state.PauseTiming();
        if (measure.GetAccoordCount() != 5) state.SkipWithError("the click added no chord");
        measure.RemoveAccoord(measure.GetAccoordItem(1));
        scene.session->Timer1_Timer();
        state.ResumeTiming();
    }
    const double clicks = double(state.iterations());
    state.counters["writes_per_click"] = double(writes) / clicks;
    state.counters["read_backs_per_click"] = double(readBacks) / clicks;
}
BENCHMARK(BM_ClickAddingANoteAsTheControlDeliversIt)->Unit(benchmark::kMillisecond);

// A hover move over bar 500 with the quarter-note tool: the preview note,
// its name and the refresh.
void BM_HoverMove(benchmark::State& state) {
    EditingBench bench;
    test::EditingScene<>& scene = bench.scene;
    int32_t step = 0;
    for (auto _ : state) {
        ++step;
        scene.moveTo(bench.edited.at(0.5), bench.edited.yOf(step % 9));
    }
    if (scene.editing->hover().tooltip().empty()) state.SkipWithError("no note was previewed");
}
BENCHMARK(BM_HoverMove)->Unit(benchmark::kMillisecond);

} // namespace
