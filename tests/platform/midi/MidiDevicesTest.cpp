#include "platform/midi/AlsaMidiDevices.h"
#include "platform/midi/ManualMidiClock.h"
#include "platform/midi/RecordingMidiDevices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <latch>
#include <thread>

using namespace platform::midi;

TEST(MidiDeviceName, CutsToThirtyOneBytesOnACharacterBoundary) {
    EXPECT_EQ(truncateDeviceName("Short"), "Short");
    EXPECT_EQ(truncateDeviceName(std::string(40, 'x')), std::string(31, 'x'));
    // "é" is two bytes; one starting at byte 30 would be split by the cut.
    std::string name(30, 'a');
    name.append("\xC3\xA9z");
    EXPECT_EQ(truncateDeviceName(name), std::string(30, 'a'));
}

TEST(RecordingMidiDevices, ListsOpensAndRecords) {
    RecordingMidiDevices devices({"One", std::string(35, 'N')});
    EXPECT_EQ(devices.count(), 2);
    EXPECT_EQ(devices.name(1).size(), kMaxDeviceNameLength);
    EXPECT_EQ(devices.name(2), "");
    EXPECT_EQ(devices.name(-1), "");
    EXPECT_EQ(devices.open(2), nullptr);

    auto port = devices.open(kDefaultDevice);
    ASSERT_NE(port, nullptr);
    devices.manualClock().advance(7);
    port->send(0x403C90);
    port.reset();
    auto sent = devices.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ms, 1007u);
    EXPECT_EQ(sent[0].message, 0x403C90u);
    EXPECT_EQ(sent[0].device, 0);
    EXPECT_EQ(devices.closeCount(), 1);
    EXPECT_EQ(devices.opened(), (std::vector<int>{2, kDefaultDevice}));

    devices.setOpenFails(true);
    EXPECT_EQ(devices.open(0), nullptr);
}

TEST(ManualMidiClock, HoldsSleepersUntilReleasedOrStopped) {
    ManualMidiClock clock(10);
    clock.sleepMs(5, {});
    EXPECT_EQ(clock.nowMs(), 15u);

    clock.holdAt(20);
    std::jthread released([&](std::stop_token stop) {
        for (int i = 0; i < 10; ++i) clock.sleepMs(1, stop);
    });
    clock.waitUntilHeld();
    EXPECT_EQ(clock.nowMs(), 20u);
    clock.release();
    released.join();
    EXPECT_EQ(clock.nowMs(), 25u);

    clock.holdAt(25);
    std::jthread stopped([&](std::stop_token stop) { clock.sleepMs(1, stop); });
    clock.waitUntilHeld();
    stopped.request_stop();
    stopped.join();
    EXPECT_EQ(clock.nowMs(), 25u);
}

// A sleeper that steps several milliseconds at a time must still wake at the
// hold point once, so what it did there can be looked at.
TEST(ManualMidiClock, ALongSleepEndsAtTheHoldPointAndFollowsItWhenMoved) {
    ManualMidiClock clock(100);
    clock.holdAt(105);
    clock.sleepMs(10, {});
    EXPECT_EQ(clock.nowMs(), 105u);

    std::vector<uint32_t> wokeAt;
    std::jthread sleeper([&](std::stop_token stop) {
        for (int i = 0; i < 3 && !stop.stop_requested(); ++i) {
            clock.sleepMs(10, stop);
            wokeAt.push_back(clock.nowMs());
        }
    });
    clock.waitUntilHeld();
    clock.holdAt(108); // short of the sleep's end: the sleeper goes there
    clock.waitUntilHeld();
    clock.holdAt(200); // beyond it: the sleeper ends its sleep as asked
    sleeper.join();
    EXPECT_EQ(wokeAt, (std::vector<uint32_t>{108, 118, 128}));
}

TEST(SystemMidiClock, SleepsPastTheMillisecondsAndWakesAtOnceWhenStopped) {
    SystemMidiClock& clock = systemMidiClock();
    uint32_t before = clock.nowMs();
    clock.sleepMs(3, {});
    EXPECT_GE(clock.nowMs() - before, 3u);

    // A worker asked to stop must not finish its sleep first: its owner
    // joins it before anything else can happen.
    std::latch sleeping(1);
    const uint32_t asleepFrom = clock.nowMs();
    std::jthread sleeper([&](std::stop_token stop) {
        sleeping.count_down();
        clock.sleepMs(120'000, stop);
    });
    sleeping.wait();
    sleeper.request_stop();
    sleeper.join();
    EXPECT_LT(clock.nowMs() - asleepFrom, 60'000u);
}

TEST(ManualMidiClock, WrapsAround) {
    ManualMidiClock clock(0xFFFFFFFEu);
    clock.sleepMs(3, {});
    EXPECT_EQ(clock.nowMs(), 1u);
}

// Machines without sound hardware have no sequencer: the list is empty and
// opening fails quietly. Where there is one, the list must be consistent.
TEST(AlsaMidiDevices, ListIsConsistentAndQuietWithoutASequencer) {
    AlsaMidiDevices devices;
    int count = devices.count();
    ASSERT_GE(count, 0);
    for (int i = 0; i < count; ++i) EXPECT_LE(devices.name(i).size(), kMaxDeviceNameLength);
    EXPECT_EQ(devices.name(count), "");
    EXPECT_EQ(devices.name(-1), "");
    EXPECT_EQ(devices.open(count), nullptr);
    EXPECT_EQ(devices.open(-2), nullptr);
    if (!std::filesystem::exists("/dev/snd/seq")) {
        EXPECT_EQ(count, 0);
        EXPECT_EQ(devices.open(kDefaultDevice), nullptr);
    }
}

TEST(AlsaMidiDevices, DefaultPrefersAPortThatSounds) {
    using D = AlsaMidiDevices::Destination;
    EXPECT_EQ(
        AlsaMidiDevices::defaultIndex({D{14, 0, "Midi Through Port-0", false}, D{128, 0, "Synth input port", true}}),
        1);
    EXPECT_EQ(AlsaMidiDevices::defaultIndex({D{14, 0, "Midi Through Port-0", false}, D{20, 0, "USB MIDI", false}}), 0);
}

TEST(MidiDevices, InstalledDevicesReplaceTheSequencer) {
    RecordingMidiDevices recording({"Fake"});
    MidiDevices& before = midiDevices();
    setMidiDevices(&recording);
    EXPECT_EQ(&midiDevices(), &recording);
    setMidiDevices(nullptr);
    EXPECT_EQ(&midiDevices(), &before);
}
