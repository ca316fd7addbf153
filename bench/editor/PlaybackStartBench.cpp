// Start of playback: the MIDI control's queue and the follow's tables
// filled from a whole score, as F2 does before the music starts.
#include "bench/editor/BenchDocument.h"
#include "bench/model/BenchmarkScore.h"

#include "platform/com/ComPtr.h"
#include "platform/midi/RecordingMidiDevices.h"
#include "sonavox/IMIDI2.h"
#include "sonavox/MIDI2Control.h"
#include "velmora/editor/DocumentCommands.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/editor/ScorePlayback.h"
#include "velmora/engraving/clsLYXNoot.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vl;

using benchdoc::BenchDocument;

// Sonavox's control over devices that are never opened: only the queue.
struct Control {
    platform::midi::RecordingMidiDevices devices{{"Synth"}};
    com::ComPtr<sonavox::IMIDI2> midi;
    Control() {
        platform::midi::setMidiDevices(&devices);
        midi = com::makeObject<sonavox::MIDI2Control>().as<sonavox::IMIDI2>();
        platform::midi::setMidiDevices(nullptr);
    }
};

void reportFill(benchmark::State& state, const PlaybackFill& fill, const clsPlaybackHelp& help) {
    state.counters["bars"] = fill.barsQueued;
    state.counters["messages"] = fill.messages;
    state.counters["chords"] = help.AccoordCount();
}

// Start again and again on one MIDI control and one set of tables, as F2
// pressed again in a window does.
void timeStart(benchmark::State& state, BenchDocument& bench) {
    Control control;
    clsPlaybackHelp help;
    PlaybackFill fill;
    for (auto _ : state) {
        fill = FillPlaybackQueue(bench.document, *control.midi, help);
        benchmark::DoNotOptimize(fill);
    }
    reportFill(state, fill, help);
}

// The 1,000-bar score (4 staves, 4 voices, 8 chords a voice-measure): 256
// messages a bar, so the 9,999-message queue takes its first 38 bars.
void BM_StartFillsQueueAndTables_1000BarScore(benchmark::State& state) {
    BenchDocument bench(benchscore::kBars);
    timeStart(state, bench);
}
BENCHMARK(BM_StartFillsQueueAndTables_1000BarScore)->Unit(benchmark::kMillisecond);

// A score that fits whole: 1,000 bars of one whole note a staff, the walk
// through every bar with its bar and chord records.
void BM_StartFillsQueueAndTables_1000BarsThatFit(benchmark::State& state) {
    BenchDocument bench(benchscore::kBars);
    for (int32_t b = 1; b <= benchscore::kBars; ++b) {
        clsSyncMaat& bar = *bench.document.Score.GetSyncMaatItem(b);
        for (int32_t m = 1; m <= bar.GetMaatCount(); ++m) bar.GetMaatItem(m)->MustHaveAccCount(m % 4 == 1 ? 1 : 0);
        for (int32_t staff = 1; staff <= benchscore::kStaves; ++staff)
            bar.GetMaatGroupItem(staff)->GetAccoordItem(1)->Duration(1536);
    }
    timeStart(state, bench);
}
BENCHMARK(BM_StartFillsQueueAndTables_1000BarsThatFit)->Unit(benchmark::kMillisecond);

} // namespace
