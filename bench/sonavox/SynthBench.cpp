// The built-in synthesizer: how soon a note-on is heard. The synthesizer is
// pulled block by block, as an audio stream pulls it, and the sound counted
// from the note-on to the first sample that is not silent; the audio
// stream's own buffering comes on top of that.
#include "platform/midi/FluidSynthesizer.h"
#include "platform/midi/ShortMessage.h"

#include "bench/ResidentBytes.h"
#include "bench/ThreadCpuTime.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <thread>

using namespace platform::midi;

namespace {

constexpr int kBlock = 64; // the frames an audio stream asks for at a time
constexpr double kSampleRate = 44100;
constexpr float kAudible = 1.0f / 32768; // one step of 16-bit sound

int framesUntilSound(FluidSynthesizer& synth) {
    std::array<float, kBlock> left{}, right{};
    for (int rendered = 0; rendered < 44100; rendered += kBlock) {
        synth.render(left.data(), right.data(), kBlock);
        for (int i = 0; i < kBlock; ++i) {
            if (std::abs(left[std::size_t(i)]) > kAudible || std::abs(right[std::size_t(i)]) > kAudible)
                return rendered + i;
        }
    }
    return -1;
}

void BM_SynthNoteOnToFirstSound(benchmark::State& state) {
    FluidSynthesizer::Setup setup = FluidSynthesizer::desktopSetup();
    setup.audioDrivers = {}; // pulled here, block by block
    FluidSynthesizer synth(setup);
    if (!synth.open()) {
        state.SkipWithError("no sound font");
        return;
    }
    std::array<float, kBlock> left{}, right{};
    int frames = 0;
    for (auto _ : state) {
        auto port = synth.open();
        port->send(packShortMessage(ProgramChange, 0));
        port->send(packShortMessage(NoteOn, 60, 127));
        frames = framesUntilSound(synth);
        port.reset(); // cuts the note
        state.PauseTiming();
        for (int i = 0; i < 16; ++i) synth.render(left.data(), right.data(), kBlock);
        state.ResumeTiming();
    }
    state.counters["frames_to_sound"] = frames;
    state.counters["ms_to_sound"] = frames * 1000.0 / kSampleRate;
}
BENCHMARK(BM_SynthNoteOnToFirstSound)->Unit(benchmark::kMicrosecond);

// The synthesis alone, without an audio thread: one second of sound while
// 16 voices play eighth notes at tempo 120 (as the four staves of four
// voices of the benchmark score do), pulled in blocks of 64 frames.
void BM_SynthRendersOneSecondOf16Voices(benchmark::State& state) {
    FluidSynthesizer::Setup setup = FluidSynthesizer::desktopSetup();
    setup.audioDrivers = {};
    FluidSynthesizer synth(setup);
    auto port = synth.open();
    if (!port) {
        state.SkipWithError("no sound font");
        return;
    }
    std::array<float, kBlock> left{}, right{};
    constexpr int kEighth = int(kSampleRate / 4); // frames
    const double cpuBefore = threadCpuSeconds();
    for (auto _ : state) {
        for (int frame = 0; frame < int(kSampleRate); frame += kBlock) {
            if (frame % kEighth < kBlock) {
                for (int voice = 0; voice < 16; ++voice) {
                    const auto channel = uint8_t(voice / 4);
                    const auto pitch = uint8_t(48 + voice * 2 + frame / kEighth % 5);
                    port->send(packShortMessage(uint8_t(NoteOff | channel), uint8_t(pitch - 1)));
                    port->send(packShortMessage(uint8_t(NoteOn | channel), pitch, 127));
                }
            }
            synth.render(left.data(), right.data(), kBlock);
        }
    }
    // Processor time per second of sound, as a share of one core.
    state.counters["cpu_percent_of_one_core"] = 100.0 * (threadCpuSeconds() - cpuBefore) / double(state.iterations());
}
BENCHMARK(BM_SynthRendersOneSecondOf16Voices)->Unit(benchmark::kMillisecond);

// The stream running with nothing to play, as it does while a port is open,
// then the synthesizer at rest: how long the first open takes (the sound
// font loaded, the stream started) and how long after it the stream plays,
// the processor share of the whole process over three seconds with the port
// open and silent, the memory the synthesizer and its stream hold, and the
// share over three seconds once the port is closed and the stream has
// closed after its grace (shortened here). Arg 0: the file writer into
// /dev/null, which renders in real time as a sound card takes it; 1: the
// desktop's audio servers and sound card, skipped where none opens.
void BM_SynthIdleStream_ProcessorShareAndMemory(benchmark::State& state) {
    using SteadyClock = std::chrono::steady_clock;
    FluidSynthesizer::Setup setup = FluidSynthesizer::desktopSetup();
    setup.idleGrace = std::chrono::milliseconds(200);
    if (state.range(0) == 0) {
        setup.audioDrivers = {"file"};
        setup.audioFile = "/dev/null";
        setup.audioFileType = "raw";
    }
    const int64_t residentBefore = residentBytes();
    FluidSynthesizer synth(setup);
    const SteadyClock::time_point opening = SteadyClock::now();
    auto port = synth.open();
    if (!port) {
        state.SkipWithError("no sound font or no audio output");
        return;
    }
    const SteadyClock::time_point opened = SteadyClock::now();
    while (!synth.outputRunning() && SteadyClock::now() - opened < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const SteadyClock::time_point playing = SteadyClock::now();
    const int64_t residentWith = residentBytes();

    auto shareOverThreeSeconds = [] {
        const double cpuBefore = processCpuSeconds();
        const SteadyClock::time_point wallBefore = SteadyClock::now();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        return (processCpuSeconds() - cpuBefore) /
            std::chrono::duration<double>(SteadyClock::now() - wallBefore).count();
    };
    double share = 0;
    for (auto _ : state) share = shareOverThreeSeconds();

    port.reset();
    const SteadyClock::time_point closed = SteadyClock::now();
    while (synth.streaming() && SteadyClock::now() - closed < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const double restedShare = shareOverThreeSeconds();

    auto ms = [](SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    state.counters["open_ms"] = ms(opened - opening);
    state.counters["ms_until_stream_plays"] = ms(playing - opened);
    state.counters["idle_cpu_percent_of_one_core"] = share * 100;
    state.counters["resident_mib_synth_and_stream"] = double(residentWith - residentBefore) / (1 << 20);
    state.counters["rested_cpu_percent_of_one_core"] = restedShare * 100;
    state.counters["stream_closed_after_grace"] = synth.streaming() ? 0 : 1;
}
BENCHMARK(BM_SynthIdleStream_ProcessorShareAndMemory)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace
