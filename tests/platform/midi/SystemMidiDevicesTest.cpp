#include "platform/midi/SystemMidiDevices.h"
#include "platform/midi/FluidSynthesizer.h"
#include "platform/midi/ManualGraceTimer.h"
#include "platform/midi/ShortMessage.h"
#include "tests/support/Patience.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <latch>
#include <mutex>
#include <optional>
#include <thread>

using namespace platform::midi;

namespace {

using Destination = SystemMidiDevices::Destination;

std::string temporaryFile(const char* name) {
    const char* folder = std::getenv("TEST_TMPDIR");
    return std::string(folder ? folder : "/tmp") + "/" + name;
}

// The desktop's sound fonts, with audio into a file nobody listens to.
FluidSynthesizer::Setup quietSetup() {
    FluidSynthesizer::Setup setup = FluidSynthesizer::desktopSetup();
    setup.audioDrivers = {"file"};
    setup.audioFile = temporaryFile("quiet.raw");
    setup.audioFileType = "raw";
    return setup;
}

int threadCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// A sequencer port that the test opens itself: the port records whom it
// stands for.
class FakePort final : public MidiPort {
public:
    explicit FakePort(std::string portName) : name(std::move(portName)) {}
    void send(uint32_t) override {}
    std::string name;
};

struct FakeSequencer {
    std::vector<Destination> ports;
    bool opens = true;
    std::vector<std::string> opened;

    SystemMidiDevices devicesOn(FluidSynthesizer& synth) {
        return SystemMidiDevices([this] { return ports; },
                                 [this](const Destination& to) -> std::unique_ptr<MidiPort> {
                                     opened.push_back(to.name);
                                     if (!opens) return nullptr;
                                     return std::make_unique<FakePort>(to.name);
                                 },
                                 synth);
    }
};

const std::string kSynthName = FluidSynthesizer::kDeviceName;

} // namespace

TEST(SystemMidiDevices, WithoutASequencerPortTheSynthesizerIsTheOnlyDeviceAndTheDefault) {
    FluidSynthesizer synth(quietSetup());
    FakeSequencer sequencer;
    SystemMidiDevices devices = sequencer.devicesOn(synth);
    ASSERT_EQ(devices.count(), 1);
    EXPECT_EQ(devices.name(0), kSynthName);
    EXPECT_LE(kSynthName.size(), kMaxDeviceNameLength);
    EXPECT_EQ(devices.name(1), "");
    EXPECT_FALSE(synth.created()) << "listing the devices makes no synthesizer";

    for (int index : {kDefaultDevice, 0, 3, -2}) {
        auto port = devices.open(index);
        ASSERT_NE(port, nullptr) << index;
        EXPECT_EQ(dynamic_cast<FakePort*>(port.get()), nullptr) << index;
        EXPECT_EQ(devices.openProblem(), MidiOutputProblem::None);
    }
    EXPECT_TRUE(synth.created());
}

TEST(SystemMidiDevices, ASequencerPortThatSoundsComesFirstAndIsTheDefault) {
    FluidSynthesizer synth(quietSetup());
    FakeSequencer sequencer;
    sequencer.ports = {{128, 0, "Synth input port", true, false}};
    SystemMidiDevices devices = sequencer.devicesOn(synth);
    ASSERT_EQ(devices.count(), 2);
    EXPECT_EQ(devices.name(0), "Synth input port");
    EXPECT_EQ(devices.name(1), kSynthName);

    // The default, and a stored device that is no longer there, open the port.
    for (int index : {kDefaultDevice, 0, 2}) {
        auto port = devices.open(index);
        auto* fake = dynamic_cast<FakePort*>(port.get());
        ASSERT_NE(fake, nullptr) << index;
        EXPECT_EQ(fake->name, "Synth input port");
    }
    EXPECT_FALSE(synth.created());

    auto chosen = devices.open(1);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(dynamic_cast<FakePort*>(chosen.get()), nullptr) << "device 2 is the synthesizer";

    // A port that refuses to open gives way to the synthesizer.
    sequencer.opens = false;
    auto fallback = devices.open(0);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(dynamic_cast<FakePort*>(fallback.get()), nullptr);
}

TEST(AlsaMidiDevices, OnlyPortsThatSoundAreListed) {
    const Destination through{14, 0, "Midi Through Port-0", false, false};
    const Destination interface { 20, 0, "USB MIDI", false, true };
    const Destination synth{128, 0, "Synth input port", true, false};
    EXPECT_FALSE(through.sounds());
    EXPECT_TRUE(interface.sounds());
    EXPECT_TRUE(synth.sounds());
    for (const Destination& d : AlsaMidiDevices::soundingDestinations()) EXPECT_TRUE(d.sounds()) << d.name;
}

TEST(FluidSynthesizer, WithoutASoundFontNothingOpensAndTheReasonIsKnown) {
    const std::string notAFont = temporaryFile("not-a-font.sf2");
    std::ofstream(notAFont) << "this is no sound font";
    for (const std::vector<std::string>& fonts : {std::vector<std::string>{}, {"/nonexistent/GM.sf2"}, {notAFont}}) {
        FluidSynthesizer::Setup setup = quietSetup();
        setup.soundFonts = fonts;
        FluidSynthesizer synth(setup);
        FakeSequencer sequencer;
        SystemMidiDevices devices = sequencer.devicesOn(synth);
        EXPECT_EQ(devices.count(), 1);
        EXPECT_EQ(devices.open(kDefaultDevice), nullptr);
        EXPECT_EQ(devices.openProblem(), MidiOutputProblem::NoSoundFont);
        EXPECT_FALSE(synth.created());
        EXPECT_FALSE(synth.streaming());
    }
}

TEST(FluidSynthesizer, WithoutAudioOutputNothingOpensAndTheReasonIsKnown) {
    FluidSynthesizer::Setup setup = quietSetup();
    setup.audioDrivers = {"no-such-driver"};
    FluidSynthesizer synth(setup);
    EXPECT_EQ(synth.open(), nullptr);
    EXPECT_EQ(synth.problem(), MidiOutputProblem::NoAudioOutput);
    EXPECT_FALSE(synth.streaming());
}

TEST(FluidSynthesizer, TheStreamRunsFromTheFirstPortUntilItHasIdledThroughTheGrace) {
    // The synthesizer library keeps a pool of threads for the process once a
    // first synthesizer has been made; those are not the stream's.
    FluidSynthesizer(quietSetup()).open();
    const int before = threadCount();
    ManualGraceTimer timer;
    FluidSynthesizer::Setup setup = quietSetup();
    setup.idleTimer = &timer;
    {
        FluidSynthesizer synth(setup);
        EXPECT_FALSE(synth.streaming());
        auto first = synth.open();
        auto second = synth.open();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_TRUE(synth.streaming());
        const int streaming = threadCount();
        EXPECT_GT(streaming, before);
        first.reset();
        EXPECT_FALSE(timer.armedFor()) << "a port still plays";
        second.reset();
        EXPECT_EQ(timer.armedFor(), setup.idleGrace);
        EXPECT_LE(setup.idleGrace, std::chrono::seconds(10));
        EXPECT_TRUE(synth.streaming()) << "no port is open, and the stream runs through the grace";
        EXPECT_TRUE(synth.open()->outputRunning()) << "the file writer plays from its start";
        EXPECT_EQ(threadCount(), streaming) << "an open within the grace starts no second stream";

        timer.expire();
        EXPECT_FALSE(synth.streaming());
        EXPECT_EQ(threadCount(), before) << "the stream's thread goes when it closes";
        EXPECT_TRUE(synth.created()) << "the sound font stays loaded";
        auto again = synth.open();
        EXPECT_TRUE(synth.streaming()) << "the next open starts it again";
    }
    EXPECT_EQ(threadCount(), before) << "the stream's thread goes with the synthesizer";
}

namespace {

// A stream whose state the test sets, counting how often one is started and
// stopped.
struct StandInStreams {
    int started = 0;
    int stopped = 0;
    AudioOutput::State state = AudioOutput::State::Starting;

    class Stream final : public AudioOutput {
    public:
        explicit Stream(StandInStreams& owner) : owner_(owner) {}
        ~Stream() override { ++owner_.stopped; }
        State state() const override { return owner_.state; }

    private:
        StandInStreams& owner_;
    };

    FluidSynthesizer::Setup setup() {
        FluidSynthesizer::Setup setup = quietSetup();
        setup.audioOutput = [this](PullSound) {
            ++started;
            state = AudioOutput::State::Starting;
            return std::make_unique<Stream>(*this);
        };
        return setup;
    }
};

} // namespace

// A port's output runs only once the stream plays; a Stop and a Start while
// it starts keep it, so the wait for a slow server is not begun again; a
// stream that has ended is started anew; a stream idle past the grace is
// closed, and the next port waits for the new one to play; the synthesizer
// stops its stream when it goes.
TEST(FluidSynthesizer, KeepsOneStreamAndTellsItsPortsWhenItPlays) {
    StandInStreams streams;
    ManualGraceTimer timer;
    {
        FluidSynthesizer::Setup setup = streams.setup();
        setup.idleTimer = &timer;
        FluidSynthesizer synth(setup);
        auto port = synth.open();
        ASSERT_NE(port, nullptr) << "no sound font: run scripts/setup";
        EXPECT_FALSE(port->outputRunning()) << "the stream is starting";
        port.reset();
        port = synth.open();
        EXPECT_FALSE(timer.armedFor()) << "a port plays again";
        EXPECT_FALSE(port->outputRunning());
        streams.state = AudioOutput::State::Running;
        EXPECT_TRUE(port->outputRunning());
        port.reset();
        EXPECT_EQ(streams.started, 1);
        EXPECT_EQ(streams.stopped, 0);

        streams.state = AudioOutput::State::Stopped;
        port = synth.open();
        EXPECT_EQ(streams.started, 2) << "an ended stream is started anew";
        EXPECT_EQ(streams.stopped, 1);
        streams.state = AudioOutput::State::Running;
        port.reset();

        timer.expire();
        EXPECT_EQ(streams.stopped, 2) << "idle through the grace";
        port = synth.open();
        EXPECT_EQ(streams.started, 3);
        EXPECT_FALSE(port->outputRunning()) << "the new stream is starting";
        port.reset();
    }
    EXPECT_EQ(streams.started, 3);
    EXPECT_EQ(streams.stopped, 3) << "the synthesizer stops its stream when it goes";
    EXPECT_FALSE(timer.armedFor()) << "no idle close outlives the synthesizer";
}

// A port whose piece has ended rests: it no longer holds the stream, but a
// note still sounding does, until it has died away.
TEST(FluidSynthesizer, ARestingPortLetsTheStreamCloseOnceItsNotesHaveDiedAway) {
    StandInStreams streams;
    ManualGraceTimer timer;
    FluidSynthesizer::Setup setup = streams.setup();
    setup.idleTimer = &timer;
    FluidSynthesizer synth(setup);
    auto port = synth.open();
    ASSERT_NE(port, nullptr) << "no sound font: run scripts/setup";
    port->send(packShortMessage(NoteOn, 60, 100));
    port->send(packShortMessage(NoteOff, 60, 0));
    port->rest();
    ASSERT_TRUE(timer.armedFor());
    timer.expire();
    EXPECT_EQ(streams.stopped, 0) << "the note's release still sounds";
    ASSERT_TRUE(timer.armedFor()) << "so the grace begins again";

    std::vector<float> left(4410), right(4410);
    for (int tenths = 0; tenths < 100 && timer.armedFor(); ++tenths) {
        synth.render(left.data(), right.data(), int(left.size()));
        timer.expire();
    }
    EXPECT_EQ(streams.stopped, 1) << "silent: the stream closes with the port still open";
    port->rest();
    port.reset();
    EXPECT_FALSE(timer.armedFor()) << "a port that rested is released once";
    port = synth.open();
    EXPECT_EQ(streams.started, 2);
}

namespace {

constexpr std::chrono::milliseconds kPatience{testsupport::kPatienceMs};

// Streams whose threads pull sound from the synthesizer as fast as they can,
// from their start until they are destroyed, as a sound server's thread
// does: the streams count how many render at once. A close may be held at
// its start, its thread rendering on, until the test lets it go.
class RenderingStreams {
public:
    struct Counts {
        int started = 0;
        int closed = 0;
        int rendering = 0;
        int mostAtOnce = 0;
        // Starts that found another stream still rendering.
        int overlapping = 0;
        int64_t blocksRendered = 0;
        bool closeHeld = false;
    };

    FluidSynthesizer::Setup setup(GraceTimer& idleTimer) {
        FluidSynthesizer::Setup setup = quietSetup();
        setup.idleTimer = &idleTimer;
        setup.audioOutput = [this](PullSound pull) { return std::make_unique<Stream>(*this, std::move(pull)); };
        return setup;
    }

    Counts counts() const {
        std::lock_guard lock(mutex_);
        return counts_;
    }

    // Waits, for as long as a test is patient, until `done` holds.
    bool waitUntil(const std::function<bool(const Counts&)>& done) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] { return done(counts_); });
    }

    // Holds each close at its start while it lasts or until let go.
    class Hold {
    public:
        explicit Hold(RenderingStreams& streams) : streams_(streams) { streams_.holdCloses(true); }
        ~Hold() { letGo(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        void letGo() { streams_.holdCloses(false); }

    private:
        RenderingStreams& streams_;
    };

private:
    class Stream final : public AudioOutput {
    public:
        Stream(RenderingStreams& owner, PullSound pull) : owner_(owner) {
            owner_.update([](Counts& counts) {
                counts.overlapping += counts.rendering > 0;
                ++counts.started;
                counts.mostAtOnce = std::max(counts.mostAtOnce, ++counts.rendering);
            });
            thread_ = std::jthread([this, pull = std::move(pull)](std::stop_token stop) { render(pull, stop); });
        }
        ~Stream() override {
            owner_.waitWhileHeld();
            thread_.request_stop();
            thread_.join();
            owner_.update([](Counts& counts) {
                --counts.rendering;
                ++counts.closed;
            });
        }
        State state() const override { return State::Running; }

    private:
        void render(const PullSound& pull, std::stop_token stop) {
            std::array<float, 256> left, right;
            while (!stop.stop_requested()) {
                pull(left.data(), right.data(), int(left.size()));
                owner_.update([](Counts& counts) { ++counts.blocksRendered; });
            }
        }

        RenderingStreams& owner_;
        std::jthread thread_;
    };

    void update(const std::function<void(Counts&)>& change) {
        {
            std::lock_guard lock(mutex_);
            change(counts_);
        }
        changed_.notify_all();
    }

    void holdCloses(bool hold) {
        {
            std::lock_guard lock(mutex_);
            holding_ = hold;
        }
        changed_.notify_all();
    }

    void waitWhileHeld() {
        std::unique_lock lock(mutex_);
        counts_.closeHeld = holding_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !holding_; });
        counts_.closeHeld = false;
    }

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    Counts counts_;
    bool holding_ = false;
};

} // namespace

// An open that meets the idle close of the stream waits until the old stream
// has stopped rendering, then starts a new one: two streams rendering at
// once would write the synthesizer's buffers from two threads.
TEST(FluidSynthesizer, AnOpenThatMeetsTheIdleCloseWaitsForTheOldStreamToStop) {
    RenderingStreams streams;
    ManualGraceTimer timer;
    FluidSynthesizer synth(streams.setup(timer));
    ASSERT_NE(synth.open(), nullptr) << "no sound font: run scripts/setup";
    ASSERT_TRUE(timer.armedFor());

    // Declared before the hold, so that a test that fails lets the close go
    // before it waits for the threads.
    std::future<std::unique_ptr<MidiPort>> opened;
    std::optional<std::jthread> closing;
    RenderingStreams::Hold hold(streams);
    closing.emplace([&] { timer.expire(); });
    ASSERT_TRUE(streams.waitUntil([](const auto& counts) { return counts.closeHeld; }));
    EXPECT_TRUE(synth.streaming()) << "the old stream renders until its close is done";

    std::promise<int64_t> calling;
    opened = std::async(std::launch::async, [&] {
        calling.set_value(streams.counts().blocksRendered);
        auto port = synth.open();
        EXPECT_EQ(streams.counts().closed, 1) << "the open returned before the close was done";
        return port;
    });
    // The open has its chance to start a stream: the old one renders a
    // few blocks more first. One that started would be caught rendering
    // beside the old; one that waits lets it close.
    auto called = calling.get_future();
    ASSERT_EQ(called.wait_for(kPatience), std::future_status::ready);
    const int64_t blocksThen = called.get();
    ASSERT_TRUE(streams.waitUntil(
        [&](const auto& counts) { return counts.started > 1 || counts.blocksRendered >= blocksThen + 20; }));
    EXPECT_EQ(streams.counts().started, 1) << "a second stream started while the close was under way";

    hold.letGo();
    ASSERT_EQ(opened.wait_for(kPatience), std::future_status::ready);
    auto port = opened.get();
    ASSERT_NE(port, nullptr);
    closing.reset();
    EXPECT_TRUE(synth.streaming());
    const auto counts = streams.counts();
    EXPECT_EQ(counts.started, 2);
    EXPECT_EQ(counts.mostAtOnce, 1);
}

// The idle close and an open, started together on two threads, over and
// over: whichever comes first, one stream renders at a time.
TEST(FluidSynthesizer, NeverRendersFromTwoStreamsWhenCloseAndOpenMeet) {
    RenderingStreams streams;
    ManualGraceTimer timer;
    FluidSynthesizer synth(streams.setup(timer));
    auto port = synth.open();
    ASSERT_NE(port, nullptr) << "no sound font: run scripts/setup";
    for (int round = 0; round < 300; ++round) {
        port.reset();
        std::latch together(2);
        std::jthread closing([&] {
            together.arrive_and_wait();
            timer.expire();
        });
        together.arrive_and_wait();
        port = synth.open();
        ASSERT_NE(port, nullptr);
    }
    port.reset();
    const auto counts = streams.counts();
    EXPECT_EQ(counts.overlapping, 0) << "starts that found another stream rendering, of " << counts.started;
    EXPECT_EQ(counts.mostAtOnce, 1);
}
