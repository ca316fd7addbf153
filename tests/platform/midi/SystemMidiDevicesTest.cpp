#include "platform/midi/SystemMidiDevices.h"
#include "platform/midi/FluidSynthesizer.h"
#include "platform/midi/ManualGraceTimer.h"
#include "platform/midi/ShortMessage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
