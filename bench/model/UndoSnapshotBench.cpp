// An undo snapshot of the benchmark score: the whole document written into
// a memory stream by the editor's own document writer, as every redraw after
// an edit stores it.
#include "BenchmarkScore.h"
#include "FirstTouch.h"

#include "bench/editor/BenchDocument.h"
#include "ravelle/clsVelmoraRWRam.h"
#include "velmora/editor/DocumentFile.h"

#include "bench/ThreadCpuTime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace vl;

namespace {

constexpr double kGoalMs = 5.0;

const ScoreDocument& benchmarkDocument() {
    static const auto bench = std::make_unique<benchdoc::BenchDocument>(benchscore::kBars);
    return bench->document;
}

void reportSnapshot(benchmark::State& state, int64_t bytes) {
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["MB"] = double(bytes) / 1e6;
}

// A snapshot written into memory the process never touched costs at least
// the system's first touch of its pages; shown beside it.
void reportFirstTouch(benchmark::State& state, int64_t bytes, double msPerSnapshot) {
    const double touch = firstTouchMs(bytes);
    state.counters["first_touch_ms"] = touch;
    state.counters["of_first_touch"] = msPerSnapshot / touch;
}

// The first snapshot of a document: a new stream that grows from nothing.
void BM_UndoSnapshotFirst(benchmark::State& state) {
    const ScoreDocument& document = benchmarkDocument();
    int64_t bytes = 0;
    const double start = threadCpuSeconds();
    for (auto _ : state) {
        auto snapshot = std::make_unique<ravelle::clsVelmoraRWRam>();
        DocumentFile::WriteSilently(document, *snapshot);
        bytes = snapshot->position();
        benchmark::DoNotOptimize(snapshot.get());
    }
    const double spentMs = (threadCpuSeconds() - start) * 1e3;
    reportSnapshot(state, bytes);
    state.counters["of_goal_5ms"] = spentMs / double(state.iterations()) / kGoalMs;
    reportFirstTouch(state, bytes, spentMs / double(state.iterations()));
}
BENCHMARK(BM_UndoSnapshotFirst)->Unit(benchmark::kMillisecond);

// Edits one after another: each snapshot starts with room for the size of the
// last and is kept, so it is written into memory the process has not touched
// before.
void BM_UndoSnapshotNext(benchmark::State& state) {
    const ScoreDocument& document = benchmarkDocument();
    std::vector<std::unique_ptr<ravelle::clsVelmoraRWRam>> history;
    history.push_back(std::make_unique<ravelle::clsVelmoraRWRam>());
    DocumentFile::WriteSilently(document, *history.back());
    int64_t bytes = 0;
    const double start = threadCpuSeconds();
    for (auto _ : state) {
        auto snapshot = std::make_unique<ravelle::clsVelmoraRWRam>(size_t(history.back()->position()));
        DocumentFile::WriteSilently(document, *snapshot);
        bytes = snapshot->position();
        history.push_back(std::move(snapshot));
    }
    const double spentMs = (threadCpuSeconds() - start) * 1e3;
    reportSnapshot(state, bytes);
    state.counters["of_goal_5ms"] = spentMs / double(state.iterations()) / kGoalMs;
    reportFirstTouch(state, bytes, spentMs / double(state.iterations()));
}
BENCHMARK(BM_UndoSnapshotNext)->Iterations(20)->Unit(benchmark::kMillisecond);

// Editing after an undo: the new snapshot drops the one after the position,
// as the undo history does, and the next snapshot is written into the memory
// of the dropped one. Each iteration stores one snapshot and undoes it.
void BM_UndoSnapshotAfterUndo(benchmark::State& state) {
    const ScoreDocument& document = benchmarkDocument();
    std::vector<std::unique_ptr<ravelle::clsVelmoraRWRam>> history;
    history.push_back(std::make_unique<ravelle::clsVelmoraRWRam>());
    DocumentFile::WriteSilently(document, *history.back());
    ravelle::clsVelmoraRWRam::Storage spare;
    int64_t bytes = 0;
    const double start = threadCpuSeconds();
    for (auto _ : state) {
        auto snapshot =
            std::make_unique<ravelle::clsVelmoraRWRam>(size_t(history.back()->position()), std::move(spare));
        DocumentFile::WriteSilently(document, *snapshot);
        bytes = snapshot->position();
        if (history.size() > 1) { // the snapshot after the position goes
            spare = history.back()->TakeStorage();
            history.pop_back();
        }
        history.push_back(std::move(snapshot));
    }
    const double spentMs = (threadCpuSeconds() - start) * 1e3;
    reportSnapshot(state, bytes);
    state.counters["of_goal_5ms"] = spentMs / double(state.iterations()) / kGoalMs;
}
BENCHMARK(BM_UndoSnapshotAfterUndo)->Unit(benchmark::kMillisecond);

} // namespace
