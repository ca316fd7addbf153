#include "ravelle/palette/UCFormChoice.h"

#include "platform/ui/QtApplication.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

// The mouse moving over the tool palette: each move over an item cell
// places the hover image, builds the tooltip anew (a text bitmap and two
// layers) and repaints what changed. Real Qt mouse input on the real
// control, 1,000 moves; the goal is well under a millisecond a move.
namespace {

struct Palette {
    Palette() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        platform::ui::ensureApplication();
        control = com::makeObject<ravelle::UCFormChoice>();
        control->window()->resize(463, 240);
        control->window()->show();
        (void)QTest::qWaitForWindowExposed(control->window());
        control->UpdateSelected();
    }
    com::ComPtr<ravelle::UCFormChoice> control;
};

void BM_MouseMovesOverItems(benchmark::State& state) {
    Palette palette;
    QWindow* window = palette.control->window()->windowHandle();
    // The 27 item cells of tab 1, at a few points in each, so that every
    // move changes the cell or the place within it.
    std::vector<QPoint> points;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 10; ++column)
            if (!(row == 1 && column < 2) && !(row == 2 && column == 5))
                for (int dx : {6, 14, 22}) points.push_back({column * 28 + dx, 18 + row * 26 + 13});
    std::size_t next = 0;
    QTest::mouseMove(window, points.back());
    layrix::ILayrix& compositor = palette.control->compositor();
    compositor.StatisticsResetLayersDrawn();
    for (auto _ : state) {
        QTest::mouseMove(window, points[next]); // the move, its events and the repaints
        next = (next + 1) % points.size();
    }
    if (palette.control->scene().NoteTextLayerID() == 0) state.SkipWithError("no tooltip: the moves missed the items");
    state.SetItemsProcessed(state.iterations());
    // Layers composed per move: the repaints happened.
    state.counters["layers_drawn"] = double(compositor.StatisticsGetLayersDrawn()) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_MouseMovesOverItems)->Iterations(1000)->Unit(benchmark::kMicrosecond);
