#include "tools/page-render/DocumentPictures.h"
#include "tools/page-render/FixtureDocuments.h"

#include "velmora/model/clsAccoord.h"
#include "velmora/model/clsMaat.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

// What every edit costs the user: one chord of a long score of four busy
// staves changes, and the document window redraws the page it shows
// (page 1, at the window's zoom 0.1): every bar's whole-bar rests are
// checked, the changed bar is laid out again, all bars are broken into
// lines and pages, and the lines of page 1 are drawn as layers of the real
// compositor. The argument is the bar count; the cost should grow with it
// linearly, and only through the breaking.
namespace {

constexpr int32_t kRelayoutStaves = 4;

struct LongScore {
    explicit LongScore(int32_t bars) {
        pictures.setZoom(0.1f);
        document = pagerender::longDocument(pictures.shapeContext(), bars, kRelayoutStaves);
        pictures.draw(*document, view);
        chord = document->Score.GetSyncMaatItem(1)->GetMaatGroupItemEx(2, 1)->GetAccoordItem(1);
    }

    // Adds a note to the chord or takes it away again, as an edit does.
    void editChord() {
        if (chord->HasNote(kEditedNote))
            chord->RemoveNote(kEditedNote);
        else
            chord->InsertNote(kEditedNote, 0);
    }

    static constexpr int32_t kEditedNote = 12;
    bool offscreen = ::setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;
    pagerender::PageKit kit{pagerender::programPictures()};
    pagerender::DocumentPictures pictures{kit};
    vl::PageView view{8152, 10556, 1, 1};
    // After the kit: the bars' beam groups use its canvas until they go.
    std::unique_ptr<vl::ScoreDocument> document;
    std::shared_ptr<vl::clsAccoord> chord;
};

} // namespace

static void BM_RelayoutAndRedrawPageOneAfterAChord(benchmark::State& state) {
    LongScore score(int32_t(state.range(0)));
    for (auto _ : state) {
        score.editChord();
        score.pictures.draw(*score.document, score.view);
    }
    state.SetComplexityN(state.range(0));
    state.counters["pages"] = score.pictures.Pages.GetMaxPageNr();
}
BENCHMARK(BM_RelayoutAndRedrawPageOneAfterAChord)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The same redraw with nothing changed: the part every redraw pays for
// the score's length alone.
static void BM_RedrawPageOneUnchanged(benchmark::State& state) {
    LongScore score(int32_t(state.range(0)));
    for (auto _ : state) score.pictures.draw(*score.document, score.view);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RedrawPageOneUnchanged)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The edit and redraw with the page then composed into the window's
// pixels at zoom 0.1, as the window's refresh paints it.
static void BM_RelayoutRedrawAndPaintPageOne(benchmark::State& state) {
    LongScore score(int32_t(state.range(0)));
    for (auto _ : state) {
        score.editChord();
        score.pictures.draw(*score.document, score.view);
        benchmark::DoNotOptimize(score.pictures.picture(*score.document, score.view));
    }
}
BENCHMARK(BM_RelayoutRedrawAndPaintPageOne)->Arg(1000)->Unit(benchmark::kMillisecond);
