// The control playing a small score on the built-in synthesizer, whose
// audio goes through the synthesizer's file driver into a WAV file in real
// time, or into a stand-in for a sound server that is slow to start: what is
// heard is checked by listening to the recording.
#include "RecordedSound.h"

#include "platform/midi/FluidSynthesizer.h"
#include "platform/midi/ManualMidiClock.h"
#include "platform/midi/SystemMidiDevices.h"
#include "sonavox/MIDI2.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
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
        ASSERT_TRUE(midi->TimedOutAddNote(tick, channel, pitch, 127));
        ASSERT_TRUE(midi->TimedOutRemoveNote(tick + length, channel, pitch));
    }

    // The stream runs until the synthesizer goes, and only then is the file
    // whole; the control and the devices go before it.
    void closeStream() {
        midi.reset();
        devices.reset();
        synth.reset();
    }

    // A failed run leaves the recording to listen to.
    void TearDown() override {
        closeStream();
        if (!HasFailure()) std::filesystem::remove(wav);
    }

    const std::string wav = memoryFile("synth-playback.wav");
    std::unique_ptr<FluidSynthesizer> synth = std::make_unique<FluidSynthesizer>(fileSetup(wav));
    std::unique_ptr<SystemMidiDevices> devices =
        std::make_unique<SystemMidiDevices>([] { return std::vector<SystemMidiDevices::Destination>{}; },
                                            [](const SystemMidiDevices::Destination&) { return nullptr; }, *synth);
    std::unique_ptr<sonavox::MIDI2> midi = std::make_unique<sonavox::MIDI2>(*devices);
};

TEST_F(SynthPlayback, AScoreSoundsAtItsPitchesAndTimesAndStopCutsItAtOnce) {
    // The first open makes the synthesizer (the sound font loaded) and starts
    // the stream, and with it the file, at a moment this test knows. The
    // stream runs on while the control plays and after it stops, so Stop is
    // heard in the file.
    ASSERT_NE(synth->open(), nullptr) << "no sound font: run scripts/setup";
    const Clock::time_point fileStart = Clock::now();

    // Staff 1 (piano): a staccato C major scale in eighths, a rest, a chord.
    // Staff 2 (flute) sounds with staff 1; staff 3 (organ) holds a note that
    // Stop cuts half a second in.
    const std::vector<int> scale = {60, 62, 64, 65, 67, 69, 71, 72};
    for (int32_t channel = 1; channel <= 3; ++channel)
        midi->TimedOutProgramChange(0, channel, std::vector<int32_t>{0, 73, 19}[std::size_t(channel - 1)]);
    for (std::size_t i = 0; i < scale.size(); ++i) note(1, scale[i], int32_t(i) * 192, 96);
    // 1536 to 2304: a half-note rest.
    for (int pitch : {60, 64, 67}) note(1, pitch, 2304, 768);
    note(1, 57, 3072, 768);
    note(2, 76, 3072, 768);
    note(3, 60, 3840, 1536);

    const Clock::time_point start = Clock::now();
    midi->Start(0, kTempo);
    ASSERT_EQ(midi->OutputProblem(), MidiOutputProblem::None);
    std::this_thread::sleep_until(start + std::chrono::milliseconds(5500));
    const Clock::time_point stop = Clock::now();
    midi->End();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(synth->streaming()) << "the stream stays for the next Start";
    closeStream();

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

// A sound server that is slow to start, standing in for the synthesizer's
// audio stream, and the clock the devices pace playback on. Time moves only
// while somebody sleeps on it, a millisecond at a time (a ManualMidiClock
// inside keeps the hold point), and from kLateMs after the stream was
// started every millisecond pulls that millisecond's sound. So each message
// lands in the recording where the clock stood when it was sent, however
// loaded the machine is.
class LateSoundServer final : public MidiClock {
public:
    static constexpr uint32_t kLateMs = 1500;
    static constexpr double kSampleRate = 48000;
    static constexpr int kFramesPerMs = 48;

    std::unique_ptr<AudioOutput> start(PullSound pull) {
        std::lock_guard lock(mutex_);
        ++starts_;
        pull_ = std::move(pull);
        startedAt_ = clock_.nowMs();
        return std::make_unique<Stream>(*this);
    }

    uint32_t nowMs() override { return clock_.nowMs(); }

    void sleepMs(uint32_t ms, std::stop_token stop) override {
        for (uint32_t i = 0; i < ms && !stop.stop_requested(); ++i) {
            const uint32_t before = clock_.nowMs();
            clock_.sleepMs(1, stop);
            if (clock_.nowMs() != before) playOneMillisecond();
        }
    }

    ManualMidiClock& clock() { return clock_; }

    // Plays on, with nobody else sleeping, until `ms` of sound are recorded.
    void playUntilRecorded(uint32_t ms) {
        for (int spare = 10'000; recordedMs() < ms && spare > 0; --spare) sleepMs(1, {});
    }

    uint32_t recordedMs() const {
        std::lock_guard lock(mutex_);
        return uint32_t(recording_.size() / kFramesPerMs);
    }
    RecordedSound recording() const {
        std::lock_guard lock(mutex_);
        return RecordedSound::fromSamples(recording_, kSampleRate);
    }
    int starts() const {
        std::lock_guard lock(mutex_);
        return starts_;
    }
    int stops() const {
        std::lock_guard lock(mutex_);
        return stops_;
    }

private:
    class Stream final : public AudioOutput {
    public:
        explicit Stream(LateSoundServer& server) : server_(server) {}
        ~Stream() override {
            std::lock_guard lock(server_.mutex_);
            server_.pull_ = nullptr;
            ++server_.stops_;
        }
        State state() const override { return server_.playing() ? State::Running : State::Starting; }

    private:
        LateSoundServer& server_;
    };

    bool playing() {
        std::lock_guard lock(mutex_);
        return pull_ && clock_.nowMs() - startedAt_ >= kLateMs;
    }

    // The pull renders outside the lock: the synthesizer takes its own.
    void playOneMillisecond() {
        PullSound pull;
        {
            std::lock_guard lock(mutex_);
            if (!pull_ || clock_.nowMs() - startedAt_ < kLateMs) return;
            pull = pull_;
        }
        float left[kFramesPerMs], right[kFramesPerMs];
        pull(left, right, kFramesPerMs);
        std::lock_guard lock(mutex_);
        for (int i = 0; i < kFramesPerMs; ++i) recording_.push_back((left[i] + right[i]) / 2);
    }

    ManualMidiClock clock_;
    mutable std::mutex mutex_;
    PullSound pull_;
    uint32_t startedAt_ = 0;
    int starts_ = 0;
    int stops_ = 0;
    std::vector<float> recording_;
};

// The control on the synthesizer whose stream is the late server, with no
// sequencer port beside it.
struct LatePlayer {
    LateSoundServer server;
    FluidSynthesizer synth{setupFor(server)};
    SystemMidiDevices devices{[] { return std::vector<SystemMidiDevices::Destination>{}; },
                              [](const SystemMidiDevices::Destination&) { return nullptr; }, synth, server};
    sonavox::MIDI2 midi{devices};

    static FluidSynthesizer::Setup setupFor(LateSoundServer& server) {
        FluidSynthesizer::Setup setup = FluidSynthesizer::desktopSetup();
        setup.sampleRate = LateSoundServer::kSampleRate;
        setup.audioOutput = [&server](PullSound pull) { return server.start(std::move(pull)); };
        return setup;
    }

    void waitUntilDone() {
        while (midi.IsPlaying()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

// The musician's slow sound server: sound began 1.5 s after Start and every
// note due before then sounded at once; a Start stopped before the server
// played left the next Start silent too.
TEST(LateSoundServerPlayback, TheFirstNotesSoundOneByOneAtTheirWrittenSpacing) {
    struct Case {
        const char* what;
        std::optional<uint32_t> stopAfterMs; // a Stop, then Start again at once
    };
    for (const Case& c : {Case{"Start", std::nullopt}, Case{"Start, Stop 300 ms later, Start", 300u}}) {
        SCOPED_TRACE(c.what);
        LatePlayer player;
        // Four staccato eighths, 250 ms apart at tempo 120.
        const std::vector<int32_t> pitches = {60, 64, 67, 72};
        for (std::size_t i = 0; i < pitches.size(); ++i) {
            ASSERT_TRUE(player.midi.TimedOutAddNote(int32_t(i) * 192, 1, pitches[i], 127));
            ASSERT_TRUE(player.midi.TimedOutRemoveNote(int32_t(i) * 192 + 96, 1, pitches[i]));
        }

        if (c.stopAfterMs) {
            player.server.clock().holdAt(player.server.nowMs() + *c.stopAfterMs);
            player.midi.Start(0, kTempo);
            player.server.clock().waitUntilHeld();
            player.midi.End();
            player.server.clock().release();
        }
        player.midi.Start(0, kTempo);
        ASSERT_EQ(player.midi.OutputProblem(), MidiOutputProblem::None) << "no sound font: run scripts/setup";
        player.waitUntilDone();
        player.server.playUntilRecorded(1300);
        player.midi.End();

        EXPECT_EQ(player.server.starts(), 1) << "one stream for every Start";
        EXPECT_EQ(player.server.stops(), 0) << "the stream stays while the synthesizer lives";
        // The recording begins when the server began to play: the first
        // note sounds at once, and each next one 250 ms after the one before
        // (an onset is heard a few milliseconds into the note's attack).
        const RecordedSound sound = player.server.recording();
        ASSERT_GT(sound.seconds(), 1.0);
        for (std::size_t i = 0; i < pitches.size(); ++i) {
            SCOPED_TRACE("note " + std::to_string(i + 1));
            const double due = double(i) * 0.25;
            const double onset = sound.onsetBetween(due - 0.03, due + 0.1, 2.5, kSilent * 5);
            ASSERT_GE(onset, 0) << "no onset near " << due << " s";
            EXPECT_NEAR(onset, due, 0.015);
            EXPECT_LT(std::abs(semitonesBetween(sound.pitchAt(due + 0.02), frequencyOf(pitches[i]))), 1.0);
        }
    }
}

} // namespace
} // namespace vl::test
