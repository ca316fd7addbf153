// How late the worker plays each message on the real clock. A message is due
// at the first millisecond whose playing position passes its time stamp;
// its lateness is the real time between the start of that millisecond and
// the moment the message reached the device.
#include "platform/midi/RecordingMidiDevices.h"
#include "sonavox/MIDI2.h"
#include "sonavox/PlaybackPosition.h"
#include "sonavox/TimedEventQueue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace platform::midi;
using namespace std::chrono;

namespace {

constexpr int kNotes = 1000;
constexpr int32_t kTempo = 120;
// Notes 7 ticks apart, each 5 ticks long: 2,000 messages over about 9 s,
// falling on every phase of the millisecond.
constexpr int32_t kSpacing = 7;
constexpr int32_t kLength = 5;

uint32_t dueMs(int32_t timestamp) {
    uint32_t ms = 0;
    while (sonavox::playbackPosition(ms, kTempo) <= timestamp) ++ms;
    return ms;
}

// The same clock as the system one, but sleeping 1 ms from whenever the
// sleep begins, for comparison with the aligned sleep.
class RelativeSleepClock final : public MidiClock {
public:
    uint32_t nowMs() override { return systemMidiClock().nowMs(); }
    void sleepMs(uint32_t ms, std::stop_token) override { std::this_thread::sleep_for(milliseconds(ms)); }
};

struct Lateness {
    double median = 0, p99 = 0, worst = 0;
};

Lateness latenessOf(const std::vector<RecordingMidiDevices::Sent>& sent, uint32_t startMs) {
    // Due times are computed per queued event, in queue order, which is
    // also the order the messages go out in.
    std::vector<double> late;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        int32_t timestamp = static_cast<int32_t>(i / 2) * kSpacing + (i % 2 ? kLength : 0);
        int64_t dueAtMs = int64_t{startMs} + dueMs(timestamp);
        auto sentUs = duration_cast<microseconds>(sent[i].at.time_since_epoch()).count();
        // nowMs wraps at 2^32; the steady clock's milliseconds share its low bits.
        int64_t sentMs = sentUs / 1000;
        int64_t dueAbsMs =
            sentMs - static_cast<uint32_t>(static_cast<uint32_t>(sentMs) - static_cast<uint32_t>(dueAtMs));
        late.push_back(static_cast<double>(sentUs - dueAbsMs * 1000) / 1000.0);
    }
    std::sort(late.begin(), late.end());
    Lateness result;
    if (late.empty()) return result;
    result.median = late[late.size() / 2];
    result.p99 = late[std::min(late.size() - 1, late.size() * 99 / 100)];
    result.worst = late.back();
    return result;
}

// Starts are retried when Start straddles a millisecond, since the worker's
// start millisecond is then unknown; each try plays on devices and a control
// of its own, so no message of an abandoned try is counted, and the tries are
// bounded, so an unlucky run measures to within a millisecond rather than
// going on for ever.
constexpr int kStartTries = 50;

Lateness measureOnePiece(MidiClock& clock) {
    for (int attempt = 1;; ++attempt) {
        RecordingMidiDevices devices({"Bench"}, clock);
        sonavox::MIDI2 midi(devices);
        for (int i = 0; i < kNotes; ++i) {
            midi.TimedOutAddNote(i * kSpacing, 1, 60 + i % 12, 100);
            midi.TimedOutRemoveNote(i * kSpacing + kLength, 1, 60 + i % 12);
        }
        const uint32_t startMs = clock.nowMs();
        midi.Start(0, kTempo);
        if (clock.nowMs() != startMs && attempt < kStartTries) continue;
        while (midi.IsPlaying()) std::this_thread::sleep_for(milliseconds(20));
        return latenessOf(devices.sent(), startMs);
    }
}

void reportLateness(benchmark::State& state, MidiClock& clock) {
    Lateness lateness;
    for (auto _ : state) lateness = measureOnePiece(clock);
    state.counters["median_ms"] = lateness.median;
    state.counters["p99_ms"] = lateness.p99;
    state.counters["worst_ms"] = lateness.worst;
}

void BM_LatenessAlignedSleep(benchmark::State& state) { reportLateness(state, systemMidiClock()); }
BENCHMARK(BM_LatenessAlignedSleep)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_LatenessRelativeSleep(benchmark::State& state) {
    RelativeSleepClock clock;
    reportLateness(state, clock);
}
BENCHMARK(BM_LatenessRelativeSleep)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// One step's search of a full queue, done at every wake-up of the worker.
void BM_ScanFullQueue(benchmark::State& state) {
    sonavox::TimedEventQueue queue;
    for (int i = 0; i < sonavox::TimedEventQueue::kCapacity; ++i) queue.add(i * 3, 0x403C90);
    std::vector<uint32_t> due;
    due.reserve(sonavox::TimedEventQueue::kCapacity);
    int32_t position = 0;
    for (auto _ : state) {
        queue.collectDue(position, position + 2, due);
        benchmark::DoNotOptimize(queue.anyAtOrAfter(position));
        position = (position + 2) % 30000;
    }
}
BENCHMARK(BM_ScanFullQueue);

} // namespace
