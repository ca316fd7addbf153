// The built-in synthesizer: how soon a note-on is heard. The synthesizer is
// pulled block by block, as an audio stream pulls it, and the sound counted
// from the note-on to the first sample that is not silent; the audio
// stream's own buffering comes on top of that.
#include "platform/midi/FluidSynthesizer.h"
#include "platform/midi/ShortMessage.h"

#include "bench/ThreadCpuTime.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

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

} // namespace
