// The control playing a small score on the built-in synthesizer, whose
// audio goes to a stand-in for a sound server that plays in real time, or
// to one that is slow to start: what is heard is checked by listening to
// the recording, each note where the recording stood when the note was
// handed to the synthesizer.
#include "RecordedSound.h"

#include "platform/midi/FluidSynthesizer.h"
#include "platform/midi/ManualGraceTimer.h"
#include "platform/midi/ManualMidiClock.h"
#include "platform/midi/ShortMessage.h"
#include "platform/midi/SystemMidiDevices.h"
#include "sonavox/MIDI2.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace vl::test {
namespace {

using namespace platform::midi;

constexpr int32_t kTempo = 120; // 768 ticks a second
constexpr double kSilent = 0.001; // -60 dB of full scale
constexpr double kSounding = 0.01;

// Polls until `done` holds, for at most a minute of a loaded machine.
bool waitFor(const std::function<bool()>& done) {
    for (int spare = 60'000; spare > 0; --spare) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// A sound server that plays in real time: its thread asks for 10 ms of
// sound every 10 ms and records it. On a loaded machine it falls behind the
// clock as a real server would; the recording is still one unbroken stream,
// and how much of it there is tells where a note handed over now is heard.
class RealTimeSoundServer {
public:
    static constexpr double kSampleRate = 44100;
    static constexpr int kBlock = 441;

    std::unique_ptr<AudioOutput> start(PullSound pull) { return std::make_unique<Stream>(*this, std::move(pull)); }

    uint64_t framesRecorded() const {
        std::lock_guard lock(mutex_);
        return recording_.size();
    }
    RecordedSound recording() const {
        std::lock_guard lock(mutex_);
        return RecordedSound::fromSamples(recording_, kSampleRate);
    }

private:
    class Stream final : public AudioOutput {
    public:
        Stream(RealTimeSoundServer& server, PullSound pull)
            : thread_([&server, pull = std::move(pull)](std::stop_token stop) { server.play(pull, stop); }) {}
        State state() const override { return State::Running; }

    private:
        std::jthread thread_;
    };

    void play(const PullSound& pull, std::stop_token stop) {
        std::mutex pacing;
        std::condition_variable_any stopped;
        auto next = std::chrono::steady_clock::now();
        float left[kBlock], right[kBlock];
        while (!stop.stop_requested()) {
            pull(left, right, kBlock);
            {
                std::lock_guard lock(mutex_);
                for (int i = 0; i < kBlock; ++i) recording_.push_back((left[i] + right[i]) / 2);
            }
            next += std::chrono::milliseconds(10);
            std::unique_lock lock(pacing);
            stopped.wait_until(lock, stop, next, [] { return false; });
        }
    }

    mutable std::mutex mutex_;
    std::vector<float> recording_;
};

// The devices with every message stamped, as it is handed to the device,
// with the frames the server has recorded.
class StampingDevices final : public MidiDevices {
public:
    struct Handed {
        uint32_t message;
        uint64_t frame;
    };

    StampingDevices(MidiDevices& devices, const RealTimeSoundServer& server) : devices_(devices), server_(server) {}

    int count() override { return devices_.count(); }
    std::string name(int index) override { return devices_.name(index); }
    std::unique_ptr<MidiPort> open(int index) override {
        auto port = devices_.open(index);
        return port ? std::make_unique<Port>(*this, std::move(port)) : nullptr;
    }
    MidiOutputProblem openProblem() override { return devices_.openProblem(); }
    MidiClock& clock() override { return devices_.clock(); }

    // The messages of `kind` for `pitch` on `channel` (1 to 16), in order.
    std::vector<Handed> all(uint8_t kind, int channel, int pitch) const {
        const uint32_t wanted = packShortMessage(uint8_t(kind | (channel - 1)), uint8_t(pitch), 0) & 0xFFFF;
        std::lock_guard lock(mutex_);
        std::vector<Handed> found;
        for (const Handed& h : handed_) {
            if ((h.message & 0xFFFF) == wanted) found.push_back(h);
        }
        return found;
    }
    std::optional<Handed> first(uint8_t kind, int channel, int pitch) const {
        const std::vector<Handed> found = all(kind, channel, pitch);
        return found.empty() ? std::nullopt : std::optional<Handed>(found.front());
    }

private:
    class Port final : public MidiPort {
    public:
        Port(StampingDevices& owner, std::unique_ptr<MidiPort> port) : owner_(owner), port_(std::move(port)) {}
        void send(uint32_t message) override {
            {
                std::lock_guard lock(owner_.mutex_);
                owner_.handed_.push_back({message, owner_.server_.framesRecorded()});
            }
            port_->send(message);
        }
        bool outputRunning() override { return port_->outputRunning(); }
        void rest() override { port_->rest(); }

    private:
        StampingDevices& owner_;
        std::unique_ptr<MidiPort> port_;
    };

    MidiDevices& devices_;
    const RealTimeSoundServer& server_;
    mutable std::mutex mutex_;
    std::vector<Handed> handed_;
};

class SynthPlayback : public ::testing::Test {
protected:
    void note(int32_t channel, int32_t pitch, int32_t tick, int32_t length) {
        ASSERT_TRUE(midi->TimedOutAddNote(tick, channel, pitch, 127));
        ASSERT_TRUE(midi->TimedOutRemoveNote(tick + length, channel, pitch));
    }

    static FluidSynthesizer::Setup setupFor(RealTimeSoundServer& server) {
        FluidSynthesizer::Setup setup = FluidSynthesizer::desktopSetup();
        setup.sampleRate = RealTimeSoundServer::kSampleRate;
        setup.audioOutput = [&server](PullSound pull) { return server.start(std::move(pull)); };
        return setup;
    }

    double secondsAt(const StampingDevices::Handed& handed) const {
        return double(handed.frame) / RealTimeSoundServer::kSampleRate;
    }

    // The stream runs until the synthesizer goes; the control and the
    // devices go before it.
    void closeStream() {
        midi.reset();
        stamping.reset();
        devices.reset();
        synth.reset();
    }

    void TearDown() override { closeStream(); }

    RealTimeSoundServer server;
    std::unique_ptr<FluidSynthesizer> synth = std::make_unique<FluidSynthesizer>(setupFor(server));
    std::unique_ptr<SystemMidiDevices> devices =
        std::make_unique<SystemMidiDevices>([] { return std::vector<SystemMidiDevices::Destination>{}; },
                                            [](const SystemMidiDevices::Destination&) { return nullptr; }, *synth);
    std::unique_ptr<StampingDevices> stamping = std::make_unique<StampingDevices>(*devices, server);
    std::unique_ptr<sonavox::MIDI2> midi = std::make_unique<sonavox::MIDI2>(*stamping);
};

TEST_F(SynthPlayback, AScoreSoundsAtItsPitchesAndTimesAndStopCutsItAtOnce) {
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

    midi->Start(0, kTempo);
    ASSERT_EQ(midi->OutputProblem(), MidiOutputProblem::None) << "no sound font: run scripts/setup";
    const uint64_t halfSecond = uint64_t(RealTimeSoundServer::kSampleRate / 2);
    ASSERT_TRUE(waitFor([&] {
        const auto held = stamping->first(NoteOn, 3, 60);
        return held && server.framesRecorded() >= held->frame + halfSecond;
    }));
    midi->End();
    const uint64_t stopFrame = server.framesRecorded();
    ASSERT_TRUE(waitFor([&] { return server.framesRecorded() >= stopFrame + 3 * halfSecond / 5; }));
    EXPECT_TRUE(synth->streaming()) << "the stream stays through the grace, for the next Start";
    const RecordedSound sound = server.recording();

    // Each note sounds, at its pitch, just after where the recording stood
    // when it was handed over. How soon after, and how far apart the notes
    // were handed over, hangs on how the machine runs the threads of a server
    // that plays in real time; the late server's test, on a clock of its
    // own, checks the spacing.
    for (int pitch : scale) {
        SCOPED_TRACE("scale note " + std::to_string(pitch));
        const auto on = stamping->first(NoteOn, 1, pitch);
        ASSERT_TRUE(on);
        const double due = secondsAt(*on);
        const double onset = sound.onsetBetween(due - 0.03, due + 0.1, 2.5, kSilent * 5);
        ASSERT_GE(onset, 0) << "no onset near " << due << " s";
        EXPECT_LT(std::abs(semitonesBetween(sound.pitchAt(onset + 0.02), frequencyOf(pitch))), 1.0);
    }

    const auto restFrom = stamping->first(NoteOff, 1, scale.back());
    const auto chord = stamping->all(NoteOn, 1, 64); // the scale's, then the chord's
    const auto duet = stamping->first(NoteOn, 2, 76);
    ASSERT_TRUE(restFrom && chord.size() == 2 && duet);
    EXPECT_LT(sound.rms(secondsAt(*restFrom) + 0.2, secondsAt(chord.back()) - 0.02), kSilent) << "the rest";
    for (int pitch : {60, 64, 67})
        EXPECT_GT(sound.shareOfPitch(secondsAt(chord.back()) + 0.1, frequencyOf(pitch)), 0.1) << pitch;
    for (int pitch : {57, 76}) EXPECT_GT(sound.shareOfPitch(secondsAt(*duet) + 0.1, frequencyOf(pitch)), 0.1) << pitch;

    const double stopAt = double(stopFrame) / RealTimeSoundServer::kSampleRate;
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
        recording_.clear();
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
    ManualGraceTimer idleTimer;
    FluidSynthesizer synth{setupFor(server, idleTimer)};
    SystemMidiDevices devices{[] { return std::vector<SystemMidiDevices::Destination>{}; },
                              [](const SystemMidiDevices::Destination&) { return nullptr; }, synth, server};
    sonavox::MIDI2 midi{devices};

    static FluidSynthesizer::Setup setupFor(LateSoundServer& server, GraceTimer& idleTimer) {
        FluidSynthesizer::Setup setup = FluidSynthesizer::desktopSetup();
        setup.sampleRate = LateSoundServer::kSampleRate;
        setup.idleTimer = &idleTimer;
        setup.audioOutput = [&server](PullSound pull) { return server.start(std::move(pull)); };
        return setup;
    }

    void waitUntilDone() {
        while (midi.IsPlaying()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

// The musician's slow sound server: sound began 1.5 s after Start and every
// note due before then sounded at once; a Start stopped before the server
// played left the next Start silent too. A stream closed after idling is as
// slow to start again.
TEST(LateSoundServerPlayback, TheFirstNotesSoundOneByOneAtTheirWrittenSpacing) {
    enum class Before { Nothing, StopWhileStarting, PlayAndIdle };
    struct Case {
        const char* what;
        Before before;
        int streamsStarted;
        int streamsStopped;
    };
    for (const Case& c : {
             Case{"Start", Before::Nothing, 1, 0},
             Case{"Start, Stop 300 ms later, Start", Before::StopWhileStarting, 1, 0},
             Case{"Start, played to the end, Stop, idle through the grace, Start", Before::PlayAndIdle, 2, 1},
         }) {
        SCOPED_TRACE(c.what);
        LatePlayer player;
        // Four staccato eighths, 250 ms apart at tempo 120.
        const std::vector<int32_t> pitches = {60, 64, 67, 72};
        for (std::size_t i = 0; i < pitches.size(); ++i) {
            ASSERT_TRUE(player.midi.TimedOutAddNote(int32_t(i) * 192, 1, pitches[i], 127));
            ASSERT_TRUE(player.midi.TimedOutRemoveNote(int32_t(i) * 192 + 96, 1, pitches[i]));
        }

        if (c.before == Before::StopWhileStarting) {
            player.server.clock().holdAt(player.server.nowMs() + 300);
            player.midi.Start(0, kTempo);
            player.server.clock().waitUntilHeld();
            player.midi.End();
            player.server.clock().release();
        } else if (c.before == Before::PlayAndIdle) {
            player.midi.Start(0, kTempo);
            player.waitUntilDone();
            EXPECT_TRUE(player.idleTimer.armedFor()) << "the piece has ended: the grace runs";
            player.midi.End();
            player.server.sleepMs(20, {}); // the cut notes are rendered out
            player.idleTimer.expire();
            EXPECT_FALSE(player.synth.streaming());
            EXPECT_EQ(player.server.stops(), 1);
        }
        player.midi.Start(0, kTempo);
        ASSERT_EQ(player.midi.OutputProblem(), MidiOutputProblem::None) << "no sound font: run scripts/setup";
        player.waitUntilDone();
        player.server.playUntilRecorded(1300);
        player.midi.End();

        EXPECT_EQ(player.server.starts(), c.streamsStarted);
        EXPECT_EQ(player.server.stops(), c.streamsStopped) << "the stream stays through the grace";
        // The recording begins when the last stream began to play: the first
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
