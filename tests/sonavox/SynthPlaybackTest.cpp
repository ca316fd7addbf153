// The control playing a small score on the built-in synthesizer, whose
// audio goes through the synthesizer's file driver into a WAV file in real
// time: what is heard is checked by listening to that file.
#include "RecordedSound.h"

#include "platform/midi/FluidSynthesizer.h"
#include "platform/midi/SystemMidiDevices.h"
#include "sonavox/MIDI2.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <unistd.h>

namespace vl::test {
namespace {

using namespace platform::midi;
using Clock = std::chrono::steady_clock;

constexpr int32_t kTempo = 120; // 768 ticks a second
constexpr double kTicksPerSecond = 768;
constexpr double kSilent = 0.001; // -60 dB of full scale
constexpr double kSounding = 0.01;

// In memory: the synthesizer's audio thread writes as it renders, and a
// write that waits for a busy disk would hold the music up as no sound card
// does. The process number keeps runs of several build trees apart.
std::string memoryFile(const char* name) {
    return std::string(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") + "/velmora-" +
        std::to_string(getpid()) + "-" + name;
}

FluidSynthesizer::Setup fileSetup(const std::string& wav) {
    FluidSynthesizer::Setup setup = FluidSynthesizer::desktopSetup();
    setup.audioDrivers = {"file"};
    setup.audioFile = wav;
    return setup;
}

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

class SynthPlayback : public ::testing::Test {
protected:
    void note(int32_t channel, int32_t pitch, int32_t tick, int32_t length) {
        ASSERT_TRUE(midi.TimedOutAddNote(tick, channel, pitch, 127));
        ASSERT_TRUE(midi.TimedOutRemoveNote(tick + length, channel, pitch));
    }

    // A failed run leaves the recording to listen to.
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove(wav);
    }

    const std::string wav = memoryFile("synth-playback.wav");
    FluidSynthesizer synth{fileSetup(wav)};
    SystemMidiDevices devices{[] { return std::vector<SystemMidiDevices::Destination>{}; },
                              [](const SystemMidiDevices::Destination&) { return nullptr; }, synth};
    sonavox::MIDI2 midi{devices};
};

TEST_F(SynthPlayback, AScoreSoundsAtItsPitchesAndTimesAndStopCutsItAtOnce) {
    // The synthesizer is made (the sound font loaded) by a first open, so the
    // stream opened next starts its file at a moment this test knows. That
    // stream runs on while the control plays and after it stops, so Stop is
    // heard in the file.
    ASSERT_NE(synth.open(), nullptr) << "no sound font: run scripts/setup";
    auto holder = synth.open();
    const Clock::time_point fileStart = Clock::now();
    ASSERT_NE(holder, nullptr);

    // Staff 1 (piano): a staccato C major scale in eighths, a rest, a chord.
    // Staff 2 (flute) sounds with staff 1; staff 3 (organ) holds a note that
    // Stop cuts half a second in.
    const std::vector<int> scale = {60, 62, 64, 65, 67, 69, 71, 72};
    for (int32_t channel = 1; channel <= 3; ++channel)
        midi.TimedOutProgramChange(0, channel, std::vector<int32_t>{0, 73, 19}[std::size_t(channel - 1)]);
    for (std::size_t i = 0; i < scale.size(); ++i) note(1, scale[i], int32_t(i) * 192, 96);
    // 1536 to 2304: a half-note rest.
    for (int pitch : {60, 64, 67}) note(1, pitch, 2304, 768);
    note(1, 57, 3072, 768);
    note(2, 76, 3072, 768);
    note(3, 60, 3840, 1536);

    const Clock::time_point start = Clock::now();
    midi.Start(0, kTempo);
    ASSERT_EQ(midi.OutputProblem(), MidiOutputProblem::None);
    std::this_thread::sleep_until(start + std::chrono::milliseconds(5500));
    const Clock::time_point stop = Clock::now();
    midi.End();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder.reset();
    EXPECT_FALSE(synth.streaming());

    const RecordedSound sound = RecordedSound::readWav(wav);
    ASSERT_GT(sound.seconds(), 5.6) << wav;
    const double music = secondsBetween(fileStart, start); // where the music starts in the file
    auto at = [&](int32_t tick) { return music + tick / kTicksPerSecond; };

    for (std::size_t i = 0; i < scale.size(); ++i) {
        SCOPED_TRACE("scale note " + std::to_string(scale[i]));
        const double due = at(int32_t(i) * 192);
        const double onset = sound.onsetBetween(due - 0.03, due + 0.1, 2.5, kSilent * 5);
        ASSERT_GE(onset, 0) << "no onset near " << due << " s";
        EXPECT_NEAR(onset, due, 0.030);
        EXPECT_LT(std::abs(semitonesBetween(sound.pitchAt(due + 0.02), frequencyOf(scale[i]))), 1.0);
    }

    EXPECT_LT(sound.rms(at(1536) + 0.2, at(2304) - 0.02), kSilent) << "the rest";
    for (int pitch : {60, 64, 67}) EXPECT_GT(sound.shareOfPitch(at(2304) + 0.1, frequencyOf(pitch)), 0.1) << pitch;
    for (int pitch : {57, 76}) EXPECT_GT(sound.shareOfPitch(at(3072) + 0.1, frequencyOf(pitch)), 0.1) << pitch;

    const double stopAt = secondsBetween(fileStart, stop);
    EXPECT_GT(sound.rms(stopAt - 0.1, stopAt - 0.02), kSounding) << "the held note before Stop";
    EXPECT_LT(sound.rms(stopAt + 0.05, stopAt + 0.25), kSilent) << "50 ms after Stop";
}

} // namespace
} // namespace vl::test
