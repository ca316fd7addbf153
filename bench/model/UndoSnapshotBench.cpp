// An undo snapshot of the benchmark score: the whole document chunk tree
// written into a memory stream, as every redraw after an edit does.
#include "BenchmarkScore.h"
#include "FirstTouch.h"

#include "ravelle/clsVelmoraRWRam.h"

#include "bench/ThreadCpuTime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace vl;

namespace {

constexpr double kGoalMs = 5.0;
constexpr int16_t kStateChunk = -11787;
constexpr int16_t kInstrumentsChunk = 31069;
constexpr int16_t kShapesChunk = 23071;

const clsSyncMaatGroep& benchmarkScore() {
    static const auto score = benchscore::buildScore(benchscore::kBars);
    return *score;
}

int32_t asLong(bool value) { return value ? -1 : 0; }

template <class Writer>
void writeChord(Writer& out, const clsAccoord& chord) {
    out.writeLong(chord.Duration());
    out.writeLong(chord.TimeInMeasure());
    out.writeLong(chord.XunitsInMeasure());
    out.writeLong(chord.WunitsInMeasure());
    out.writeLong(asLong(chord.UseStick()));
    out.writeLong(asLong(chord.NoteOpen()));
    out.writeLong(chord.FlagCount());
    out.writeLong(chord.PeriodCount());
    out.writeLong(asLong(chord.IsTuplet()));
    out.writeLong(chord.SignNr());
    out.writeLong(asLong(chord.IsFake()));
    out.writeString(chord.Lyrics());
    out.writeLong(chord.GetNoteCount());
    for (int32_t n = 1; n <= chord.GetNoteCount(); ++n) {
        out.writeLong(chord.GetNoteItem(n));
        out.writeLong(chord.GetCrossItem(n));
    }
}

// The document chunk tree: the state chunk with every bar, measure, chord
// and note, the staff table and an empty shapes chunk.
template <class Writer>
void writeDocument(Writer& out, const clsSyncMaatGroep& score) {
    out.BeginChunk(kStateChunk);
    out.writeLong(score.GetSyncMaatCount());
    out.writeLong(benchscore::kStaves);
    out.writeLong(120);
    out.writeLong(8152);
    out.writeLong(10556);
    out.writeString("Legal");
    out.writeBool(true);
    for (int32_t b = 1; b <= score.GetSyncMaatCount(); ++b) {
        const clsSyncMaat& bar = *score.GetSyncMaatItem(b);
        out.writeLong(bar.KeySignatureNr());
        out.writeLong(bar.TimeSignatureAbove());
        out.writeLong(bar.TimeSignatureBelow());
        out.writeLong(asLong(bar.TimeSignatureGraphical()));
        out.writeLong(bar.RepeatLeft());
        out.writeLong(bar.RepeatRight());
        out.writeLong(bar.RepeatLineType());
        out.writeString(bar.RepeatText());
        for (int32_t m = 1; m <= bar.GetMaatCount(); ++m) {
            const clsMaat& maat = *bar.GetMaatItem(m);
            out.writeLong(maat.clef());
            out.writeLong(maat.GetAccoordCount());
            for (int32_t c = 1; c <= maat.GetAccoordCount(); ++c) writeChord(out, *maat.GetAccoordItem(c));
        }
    }
    out.EndChunk();
    out.BeginChunk(kInstrumentsChunk);
    for (int32_t staff = 1; staff <= benchscore::kStaves; ++staff) {
        out.writeString("Piano");
        out.writeString("Pno.");
        out.writeLong(0);
        out.writeLong(0);
        out.writeLong(1);
        out.writeLong(0);
    }
    for (int channel = 1; channel <= 16; ++channel) out.writeLong(0);
    out.EndChunk();
    out.BeginChunk(kShapesChunk);
    out.writeLong(0);
    out.EndChunk();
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
    const clsSyncMaatGroep& score = benchmarkScore();
    int64_t bytes = 0;
    const double start = threadCpuSeconds();
    for (auto _ : state) {
        auto snapshot = std::make_unique<ravelle::clsVelmoraRWRam>();
        writeDocument(*snapshot, score);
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
    const clsSyncMaatGroep& score = benchmarkScore();
    std::vector<std::unique_ptr<ravelle::clsVelmoraRWRam>> history;
    history.push_back(std::make_unique<ravelle::clsVelmoraRWRam>());
    writeDocument(*history.back(), score);
    int64_t bytes = 0;
    const double start = threadCpuSeconds();
    for (auto _ : state) {
        auto snapshot = std::make_unique<ravelle::clsVelmoraRWRam>(size_t(history.back()->position()));
        writeDocument(*snapshot, score);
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
    const clsSyncMaatGroep& score = benchmarkScore();
    std::vector<std::unique_ptr<ravelle::clsVelmoraRWRam>> history;
    history.push_back(std::make_unique<ravelle::clsVelmoraRWRam>());
    writeDocument(*history.back(), score);
    ravelle::clsVelmoraRWRam::Storage spare;
    int64_t bytes = 0;
    const double start = threadCpuSeconds();
    for (auto _ : state) {
        auto snapshot =
            std::make_unique<ravelle::clsVelmoraRWRam>(size_t(history.back()->position()), std::move(spare));
        writeDocument(*snapshot, score);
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
