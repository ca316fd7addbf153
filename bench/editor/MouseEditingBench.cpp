#include "tests/support/DocumentDrawing.h"
#include "tests/support/RealKit.h"

#include "platform/lang/Numeric.h"
#include "velmora/editor/DocumentSession.h"
#include "velmora/editor/MouseEditing.h"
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

// The window as editing sees it, without dialogs.
class BenchWindow : public EditingWindow {
public:
    int32_t page = 1;
    int32_t CurrentVoice() const override { return 1; }
    int32_t CurrentPage() const override { return page; }
    void ClientToRoot(int32_t&, int32_t&) override {}
    void SetLayerVisibility(int32_t, int32_t) override {}
    void Refresh() override {}
    void SetMousePointer(int32_t) override {}
    void PopupShapeMenu() override {}
    void EnsureVisibleRect(int32_t, int32_t, int32_t, int32_t) override {}
    com::ComPtr<com::IDispatch> NewDialog(const std::string&) override { return nullptr; }
};

void addChord(clsMaat& maat, int32_t position, int32_t ticks, int32_t width) {
    auto chord = std::make_shared<clsAccoord>();
    maat.AddAccoord(chord);
    chord->InsertNote(position, 0);
    chord->Duration(ticks);
    chord->WunitsInMeasure(width);
}

struct EditingScene {
    EditingScene() : real(test::programPictures()) {
        real.kit.Render(real.canvas, 0.1f);
        layers.PageGroupID = real.canvas.AddLayerGroup();
        layers.HoverGroupID = real.canvas.AddLayerGroup();
        layers.PlaybackGroupID = real.canvas.AddLayerGroup();
        document = std::make_unique<ScoreDocument>(ShapeContext{real.canvas, real.kit, layers.PageGroupID});
        document->WantCounts(kBars, document->GroepCount());
        for (int32_t m = 1; m <= kBars; ++m) {
            clsSyncMaat& bar = *document->Score.GetSyncMaatItem(m);
            for (int32_t c = 0; c < 4; ++c) addChord(*bar.GetMaatGroupItem(1), 2 + c, 384, 400);
            addChord(*bar.GetMaatGroupItem(2), 3, 768, 500);
            for (int32_t c = 0; c < 2; ++c) addChord(*bar.GetMaatGroupItem(2), 5 - c, 384, 400);
        }
        session = std::make_unique<DocumentSession>(*document, "Untitled");
        session->setViewRedraw([this] {
            test::drawScore(*document, real.canvas, real.kit, pages, layers.PageGroupID, 1, window.page);
            document->Shapes.Draw(window.page, true);
            return true;
        });
        editing = std::make_unique<MouseEditing>(*session, cursor, pages, real.kit, window, layers);
        session->Timer1_Timer();
        window.page = pages.ResultsMeasure().GetPageNrByMeasure(kEditedBar);
        session->Redraw();
        edited = test::drawnStaffBar(pages.Results(), kEditedBar, 1, document->PageWidth);
        cursor.CursorID = clsCursor::kQuarterNote;
    }

    // Pixels of the root layer's frame at the kit's zoom.
    int32_t px(double units) const { return kGroupOffset + platform::toLong(units * real.kit.GetZoomin()); }

    test::RealKit real;
    EditingLayers layers;
    BenchWindow window;
    clsCursor cursor;
    clsAllePaginas pages;
    std::unique_ptr<ScoreDocument> document;
    std::unique_ptr<DocumentSession> session;
    std::unique_ptr<MouseEditing> editing;
    test::StaffBar edited;
};

// A press that puts a new chord first in bar 500, then the timer's tick:
// the bar's new layout, the redraw of the page shown and the snapshot.
void BM_PressAddingANoteAndTheTickAfterIt(benchmark::State& state) {
    EditingScene scene;
    clsMaat& measure = *scene.document->Score.GetSyncMaatItem(kEditedBar)->GetMaatGroupItem(1);
    for (auto _ : state) {
        scene.editing->Layrix1_MouseButtonDown(0, 1, scene.px(scene.edited.BarX + 20), scene.px(scene.edited.yOf(6)));
        scene.session->Timer1_Timer();
        state.PauseTiming();
        if (measure.GetAccoordCount() != 5) state.SkipWithError("the press added no chord");
        measure.RemoveAccoord(measure.GetAccoordItem(1));
        scene.session->Timer1_Timer();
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
    EditingScene scene;
    clsMaat& measure = *scene.document->Score.GetSyncMaatItem(kEditedBar)->GetMaatGroupItem(1);
    const int32_t x = scene.px(scene.edited.BarX + 20), y = scene.px(scene.edited.yOf(6));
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
    EditingScene scene;
    int32_t step = 0;
    for (auto _ : state) {
        ++step;
        scene.editing->Layrix1_MouseOver(0, scene.px(scene.edited.at(0.5)), scene.px(scene.edited.yOf(step % 9)));
    }
    if (scene.editing->hover().tooltip().empty()) state.SkipWithError("no note was previewed");
}
BENCHMARK(BM_HoverMove)->Unit(benchmark::kMillisecond);

} // namespace
