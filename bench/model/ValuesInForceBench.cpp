#include "BenchmarkScore.h"

#include "bench/ThreadCpuTime.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace vl;

namespace {

constexpr double kGoalMsAt1000Bars = 1.0;

clsSyncMaatGroep& scoreOf(int32_t bars) {
    static std::map<int32_t, std::unique_ptr<clsSyncMaatGroep>> built;
    auto& score = built[bars];
    if (!score) score = benchscore::buildScore(bars);
    return *score;
}

// An edit that can move the values in force (a key set and taken back in the
// last bar), then every value-in-force lookup over every bar (and, for the
// clef, every staff), as the redraw after an edit and playback ask them.
int64_t editAndLookUpAll(clsSyncMaatGroep& score, int32_t bars, bool sharpKey) {
    score.GetSyncMaatItem(bars)->KeySignatureNr(sharpKey ? 5 : 0);
    int64_t sum = 0;
    for (int32_t b = 1; b <= bars; ++b) {
        sum += score.GetKeySignatureRecursive(b);
        sum += score.GetTimeSignatureAboveRecursive(b);
        sum += score.GetTimeSignatureBelowRecursive(b);
        sum += score.GetTimeSignatureGraphicalRecursive(b) ? 1 : 0;
        for (int32_t g = 1; g <= benchscore::kStaves; ++g) sum += score.GetClefRecursive(b, g);
    }
    return sum;
}

// Seconds per bar of one pass over a 100-bar score, the best of several
// batches, measured once so that every size can show its ratio to it.
double secondsPerBarAt100() {
    static const double perBar = [] {
        clsSyncMaatGroep& score = scoreOf(100);
        double best = 1e9;
        for (int batch = 0; batch < 10; ++batch) {
            const double start = threadCpuSeconds();
            for (int i = 0; i < 200; ++i) benchmark::DoNotOptimize(editAndLookUpAll(score, 100, i % 2 == 0));
            best = std::min(best, (threadCpuSeconds() - start) / 200 / 100);
        }
        return best;
    }();
    return perBar;
}

void BM_ValuesInForceAfterEdit(benchmark::State& state) {
    const int32_t bars = static_cast<int32_t>(state.range(0));
    clsSyncMaatGroep& score = scoreOf(bars);
    bool sharpKey = false;
    const double start = threadCpuSeconds();
    for (auto _ : state) {
        benchmark::DoNotOptimize(editAndLookUpAll(score, bars, sharpKey));
        sharpKey = !sharpKey;
    }
    const double perPass = (threadCpuSeconds() - start) / double(state.iterations());
    state.SetComplexityN(bars);
    state.counters["ms_per_pass"] = perPass * 1e3;
    state.counters["per_bar_vs_100_bars"] = perPass / bars / secondsPerBarAt100();
    if (bars == 1000) state.counters["of_goal_1ms"] = perPass * 1e3 / kGoalMsAt1000Bars;
}

BENCHMARK(BM_ValuesInForceAfterEdit)->Arg(100)->Arg(1000)->Arg(4000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
