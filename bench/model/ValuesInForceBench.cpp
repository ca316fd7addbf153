#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "velmora/model/clsSyncMaatGroep.h"

using namespace vl;

namespace {

constexpr int32_t kStaves = 4;
constexpr int32_t kChordsPerMeasure = 8;

// A score of the given number of bars: 4 staves of 4 voices, 8 eighth-note
// chords in every voice-measure, signatures and clefs set in bar 1 only, so
// that every lookup has to walk back to the first bar.
std::unique_ptr<clsSyncMaatGroep> buildScore(int32_t bars) {
    auto score = std::make_unique<clsSyncMaatGroep>();
    score->WantSyncMaatCount(bars);
    score->EverySyncMaatMustHaveMatenCount(kStaves * clsSyncMaat::kVoicesPerStaff);
    for (int32_t b = 1; b <= bars; ++b) {
        clsSyncMaat& bar = *score->GetSyncMaatItem(b);
        for (int32_t m = 1; m <= bar.GetMaatCount(); ++m) {
            clsMaat& maat = *bar.GetMaatItem(m);
            maat.MustHaveAccCount(kChordsPerMeasure);
            for (int32_t c = 1; c <= kChordsPerMeasure; ++c) {
                clsAccoord& chord = *maat.GetAccoordItem(c);
                chord.Duration(192);
                chord.AddNote(c);
            }
        }
    }
    clsSyncMaat& first = *score->GetSyncMaatItem(1);
    first.KeySignatureNr(3);
    first.SetTimeSignatureEx(4, 4, true);
    for (int32_t g = 1; g <= kStaves; ++g) first.GetMaatGroupItem(g)->clef(g % 2 == 1 ? 1 : 2);
    score->ClearChanged();
    return score;
}

const clsSyncMaatGroep& scoreOf(int32_t bars) {
    static std::map<int32_t, std::unique_ptr<clsSyncMaatGroep>> built;
    auto& score = built[bars];
    if (!score) score = buildScore(bars);
    return *score;
}

// One pass of every value-in-force lookup over every bar (and, for the clef,
// every staff), as a full redraw and playback ask them.
void BM_ValuesInForcePass(benchmark::State& state) {
    const int32_t bars = static_cast<int32_t>(state.range(0));
    const clsSyncMaatGroep& score = scoreOf(bars);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t b = 1; b <= bars; ++b) {
            sum += score.GetKeySignatureRecursive(b);
            sum += score.GetTimeSignatureAboveRecursive(b);
            sum += score.GetTimeSignatureBelowRecursive(b);
            sum += score.GetTimeSignatureGraphicalRecursive(b) ? 1 : 0;
            for (int32_t g = 1; g <= kStaves; ++g) sum += score.GetClefRecursive(b, g);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(bars);
    state.counters["bars"] = bars;
}

BENCHMARK(BM_ValuesInForcePass)->Arg(10)->Arg(100)->Arg(1000)->Complexity();

} // namespace
