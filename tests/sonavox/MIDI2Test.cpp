/*
 * Tests the MIDI2 player. Events are queued with time stamps in ticks, and Start hands the queue
 * to a worker that sends each event to a recording device once the playback position passes it.
 * End stops the worker, silences sounding notes and closes the device. The fixture's devices share
 * a manual clock, so the worker runs at full speed without sleeping; holdAt, waitUntilHeld and
 * release freeze it at a chosen millisecond to inspect playback mid-piece. Times are checked as
 * milliseconds after the start.
 */
#include "sonavox/MIDI2.h"

#include "platform/midi/RecordingMidiDevices.h"
#include "platform/midi/ShortMessage.h"
#include "sonavox/PlaybackPosition.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

using namespace platform::midi;
using sonavox::MIDI2;

namespace {

// Packs a short message by hand from a one-based channel: channel 1 gives status 0x90 and channel
// 16 gives 0x9F, with the note in the second byte and velocity in the third. noteOff and
// programChange give 0x80 and 0xC0 for channel 1 in the same way.
constexpr uint32_t noteOn(uint32_t channel, uint32_t note, uint32_t velocity) {
    return 0x8F + channel + note * 256 + velocity * 65536;
}
constexpr uint32_t noteOff(uint32_t channel, uint32_t note) { return 0x7F + channel + note * 256; }
constexpr uint32_t programChange(uint32_t channel, uint32_t program) { return 0xBF + channel + program * 256; }

// One recorded message, with its time in milliseconds after a chosen start; equality compares both
// fields.
struct Heard {
    uint32_t ms; // after the start
    uint32_t message;
    bool operator==(const Heard&) const = default;
};

// gtest finds this printer by name and uses it to show a Heard in failure messages, with the
// message in hex.
void PrintTo(const Heard& h, std::ostream* os) {
    *os << "{" << h.ms << " ms, 0x" << std::hex << h.message << std::dec << "}";
}

// The worker runs on the manual clock at full speed; the test only waits
// for it to finish, it never sleeps.
class MIDI2Playback : public ::testing::Test {
protected:
    // Member order matters: clock is taken from devices and startMs is read from clock, so each
    // must be declared after the one it uses.
    RecordingMidiDevices devices{{"Synth A", "Synth B"}};
    ManualMidiClock& clock = devices.manualClock();
    uint32_t startMs = clock.nowMs();

    // Spins with yields, not sleeps, for up to 30 seconds of real time; the ASSERT fails the test
    // but returns only from this helper.
    void waitUntilFinished(const MIDI2& midi) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (midi.IsPlaying() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
        ASSERT_EQ(midi.IsPlaying(), 0) << "the worker never finished";
    }

    std::vector<Heard> heard(uint32_t since) const {
        std::vector<Heard> result;
        // Stored in a uint32_t, the difference is taken modulo 2^32, so times after the clock
        // wraps still come out as small offsets from since.
        for (const auto& sent : devices.sent()) result.push_back({sent.ms - since, sent.message});
        return result;
    }
    std::vector<Heard> heard() const { return heard(startMs); }
};

} // namespace

TEST_F(MIDI2Playback, PacksMessagesAsTheWireExpects) {
    // Checks the hand-packed values against the library's packing at the corners: channel 16, note
    // and velocity 127, and program 127.
    EXPECT_EQ(noteOn(1, 60, 100), packShortMessage(0x90, 60, 100));
    EXPECT_EQ(noteOn(16, 127, 127), packShortMessage(0x9F, 127, 127));
    EXPECT_EQ(noteOff(16, 0), packShortMessage(0x8F, 0, 0));
    EXPECT_EQ(programChange(10, 127), packShortMessage(0xC9, 127));

    MIDI2 midi(devices);
    EXPECT_TRUE(midi.TimedOutAddNote(0, 16, 127, 127));
    EXPECT_TRUE(midi.TimedOutRemoveNote(0, 16, 0));
    EXPECT_TRUE(midi.TimedOutProgramChange(0, 10, 127));
    // All three events are stamped 0 and go out in the first step that passes it, 3 ms after the
    // start, in queue order.
    midi.Start(0, 120);
    waitUntilFinished(midi);
    EXPECT_EQ(heard(),
              (std::vector<Heard>{{3, noteOn(16, 127, 127)}, {3, noteOff(16, 0)}, {3, programChange(10, 127)}}));
}

// An event goes out at the first millisecond whose position passes its time
// stamp: position = ((ms * 384) / 1000) * tempo / 60.
TEST_F(MIDI2Playback, PlaysEachEventWhenThePositionPassesIt) {
    struct Case {
        int32_t tempo;
        int32_t timestamp;
        uint32_t ms;
    };
    // At tempo 120, ms 3 gives (1152/1000) = 1, times 2 = position 2, which is past stamps 0 and
    // 1; stamp 2 waits for ms 6 (position 4). For stamp 384, ms 500 to 502 give exactly 384, so it
    // waits for ms 503 (193 * 2 = 386). At tempo 60, ms 1000 gives 384, which is past 383 but not
    // 384.
    const Case cases[] = {
        {120, 0, 3},      {120, 1, 3}, {120, 2, 6},     {120, 384, 503},
        {120, 768, 1003}, {60, 0, 3},  {60, 384, 1003}, {60, 383, 1000},
    };
    for (const Case& c : cases) {
        // Each case uses a fresh player and measures from the clock's current time, since the
        // clock keeps running across cases.
        devices.clearRecords();
        startMs = clock.nowMs();
        MIDI2 midi(devices);
        midi.TimedOutAddNote(c.timestamp, 1, 60, 90);
        midi.TimedOutRemoveNote(c.timestamp, 1, 60);
        midi.Start(0, c.tempo);
        waitUntilFinished(midi);
        EXPECT_EQ(heard(), (std::vector<Heard>{{c.ms, noteOn(1, 60, 90)}, {c.ms, noteOff(1, 60)}}))
            << "tick " << c.timestamp << " at tempo " << c.tempo;
    }
}

TEST_F(MIDI2Playback, PlaysAPieceInQueueOrderWithProgramChangesFirst) {
    MIDI2 midi(devices);
    // The way a score is queued: every channel's program first, then the
    // notes. Within one step's window the queue order holds, whatever the
    // time stamps: the note-off queued before the note-on of the same tick
    // goes out first, and tick 3 queued before tick 2 goes out before it.
    midi.TimedOutProgramChange(0, 1, 19);
    midi.TimedOutProgramChange(0, 2, 40);
    midi.TimedOutAddNote(0, 1, 60, 100);
    midi.TimedOutAddNote(3, 2, 67, 80);
    midi.TimedOutAddNote(2, 2, 64, 80);
    midi.TimedOutRemoveNote(384, 1, 60);
    midi.TimedOutAddNote(384, 1, 62, 100);
    midi.TimedOutRemoveNote(384, 2, 67);
    midi.TimedOutRemoveNote(384, 2, 64);
    midi.TimedOutRemoveNote(768, 1, 62);
    midi.Start(0, 120);
    waitUntilFinished(midi);

    // At ms 3 the position is 2, past tick 0 only; at ms 6 it is 4, past ticks 3 and 2, which then
    // leave in queue order.
    EXPECT_EQ(heard(),
              (std::vector<Heard>{
                  {3, programChange(1, 19)},
                  {3, programChange(2, 40)},
                  {3, noteOn(1, 60, 100)},
                  {6, noteOn(2, 67, 80)},
                  {6, noteOn(2, 64, 80)},
                  {503, noteOff(1, 60)},
                  {503, noteOn(1, 62, 100)},
                  {503, noteOff(2, 67)},
                  {503, noteOff(2, 64)},
                  {1003, noteOff(1, 62)},
              }));
}

TEST_F(MIDI2Playback, FinishesAfterTheLastEventAndKeepsTheDeviceOpen) {
    MIDI2 midi(devices);
    midi.TimedOutAddNote(0, 1, 60, 100);
    midi.TimedOutRemoveNote(384, 1, 60);
    // Freezing the clock 10 ms in lets the test see the worker still playing before the note-off
    // for tick 384 is due.
    clock.holdAt(startMs + 10);
    midi.Start(0, 120);
    clock.waitUntilHeld();
    EXPECT_EQ(midi.IsPlaying(), 1);
    clock.release();
    waitUntilFinished(midi);

    EXPECT_EQ(midi.PlayingTimeStamp(), 386); // the step that sent tick 384
    EXPECT_EQ(devices.openPorts(), 1);
    EXPECT_EQ(devices.restCount(), 1) << "the device may rest once the piece has ended";
    // End closes the port that finishing left open and resets the position to 0; the note was
    // already off, so it sends nothing.
    midi.End();
    EXPECT_EQ(devices.openPorts(), 0);
    EXPECT_EQ(midi.PlayingTimeStamp(), 0);
    EXPECT_EQ(devices.sent().size(), 2u); // nothing was left sounding
    midi.End(); // a second End is the same as one
    EXPECT_EQ(devices.closeCount(), 1);
}

TEST_F(MIDI2Playback, EmptyQueueAndEventsBeforeTheStartEndAtOnce) {
    MIDI2 midi(devices);
    // With an empty queue the worker ends at once, but the device it opened stays open, as after
    // any finished piece.
    midi.Start(0, 120);
    waitUntilFinished(midi);
    EXPECT_EQ(midi.PlayingTimeStamp(), 0);
    EXPECT_EQ(devices.openPorts(), 1);

    // Playing starts from position 0 whatever the time stamp Start is given
    // (it is the position only until the first step), so "before the start"
    // means a negative time stamp.
    midi.TimedOutAddNote(-1, 1, 60, 100);
    midi.Start(0, 120);
    waitUntilFinished(midi);
    EXPECT_TRUE(devices.sent().empty());
}

TEST_F(MIDI2Playback, StopInTheMiddleSilencesTheSoundingNotes) {
    MIDI2 midi(devices);
    midi.TimedOutProgramChange(0, 1, 0);
    midi.TimedOutAddNote(0, 1, 60, 100);
    midi.TimedOutAddNote(384, 3, 64, 100);
    midi.TimedOutRemoveNote(768, 1, 60);
    midi.TimedOutRemoveNote(1152, 3, 64);
    // Holding at 600 ms falls after the second note-on at 503 and before the first note-off, due
    // at 1003.
    clock.holdAt(startMs + 600);
    midi.Start(0, 120);
    clock.waitUntilHeld();
    // 600 ms at tempo 120 gives (230400/1000) = 230, times 2 = position 460.
    EXPECT_EQ(midi.PlayingTimeStamp(), sonavox::playbackPosition(600, 120));
    EXPECT_EQ(midi.IsPlaying(), 1);

    // End while playing sends a note-off for each sounding note, all at 600 and here in the order
    // the notes started, and closes the device rather than letting it rest.
    midi.End();
    EXPECT_EQ(midi.IsPlaying(), 0);
    EXPECT_EQ(midi.PlayingTimeStamp(), 0);
    EXPECT_EQ(devices.openPorts(), 0);
    EXPECT_EQ(devices.restCount(), 0) << "a stopped piece is closed, not ended";
    const std::vector<Heard> expected{
        {3, programChange(1, 0)}, {3, noteOn(1, 60, 100)}, {503, noteOn(3, 64, 100)},
        {600, noteOff(1, 60)},    {600, noteOff(3, 64)},
    };
    EXPECT_EQ(heard(), expected);

    // The worker is gone: time going on plays nothing more.
    clock.release();
    // Advancing far past the remaining stamps shows that no worker is left to send them.
    clock.advance(5000);
    EXPECT_EQ(heard(), expected);
}

TEST_F(MIDI2Playback, SecondStartEndsTheFirstPlaybackBeforeReplaying) {
    MIDI2 midi(devices);
    midi.TimedOutAddNote(0, 1, 60, 100);
    midi.TimedOutRemoveNote(768, 1, 60);
    clock.holdAt(startMs + 100);
    midi.Start(0, 120);
    clock.waitUntilHeld();
    // The second Start first ends the first playback, which sends its note-off at 100 and closes
    // the port, and then opens the same port again. The new playback's times therefore sit 100 ms
    // later, with tick 768 at 100 + 1003 = 1103.
    midi.Start(0, 120); // the new worker waits at the hold too
    clock.release();
    waitUntilFinished(midi);

    EXPECT_EQ(devices.opened(), (std::vector<int>{0, 0}));
    EXPECT_EQ(devices.closeCount(), 1);
    EXPECT_EQ(heard(),
              (std::vector<Heard>{
                  {3, noteOn(1, 60, 100)},
                  {100, noteOff(1, 60)}, // the first playback's End
                  {103, noteOn(1, 60, 100)},
                  {1103, noteOff(1, 60)},
              }));
}

TEST_F(MIDI2Playback, DestroyingWhilePlayingStopsTheWorkerFirst) {
    auto midi = std::make_unique<MIDI2>(devices);
    midi->TimedOutAddNote(0, 2, 48, 100);
    midi->TimedOutRemoveNote(3840, 2, 48);
    clock.holdAt(startMs + 50);
    midi->Start(0, 120);
    clock.waitUntilHeld();
    // Destroying the player while it is held must stop the worker, silence the note at 50 ms and
    // close the port.
    midi.reset();

    EXPECT_EQ(devices.openPorts(), 0);
    EXPECT_EQ(heard(), (std::vector<Heard>{{3, noteOn(2, 48, 100)}, {50, noteOff(2, 48)}}));
}

TEST_F(MIDI2Playback, EndStopsAWorkerThatPlaysWithoutADevice) {
    // With opening failing, the worker still runs but sends nothing, and End must stop it all the
    // same.
    devices.setOpenFails(true);
    MIDI2 midi(devices);
    midi.TimedOutAddNote(0, 1, 60, 100);
    clock.holdAt(startMs + 20);
    midi.Start(0, 0); // tempo 0: the position never moves, the worker never ends
    clock.waitUntilHeld();
    EXPECT_EQ(midi.IsPlaying(), 1);
    EXPECT_EQ(midi.PlayingTimeStamp(), 0);

    midi.End();
    EXPECT_EQ(midi.IsPlaying(), 0);
    EXPECT_TRUE(devices.sent().empty());
}

TEST_F(MIDI2Playback, AStartWhoseDeviceWillNotOpenKeepsWhy) {
    MIDI2 midi(devices);
    EXPECT_EQ(midi.OutputProblem(), MidiOutputProblem::None);
    // The reason the device refused to open is kept through End and cleared only by the next Start
    // whose device opens.
    devices.setOpenFails(true, MidiOutputProblem::NoSoundFont);
    midi.Start(0, 120);
    EXPECT_EQ(midi.OutputProblem(), MidiOutputProblem::NoSoundFont);
    midi.End();
    EXPECT_EQ(midi.OutputProblem(), MidiOutputProblem::NoSoundFont) << "until the next Start";
    devices.setOpenFails(false);
    midi.Start(0, 120);
    EXPECT_EQ(midi.OutputProblem(), MidiOutputProblem::None);
}

TEST_F(MIDI2Playback, PlaysThroughTheClocksWrapAround) {
    // The clock starts 256 ms before the 32-bit millisecond count wraps, so the event due at 503
    // ms falls after the wrap and is recorded at the wrapped sum.
    ManualMidiClock wrapping(0xFFFFFF00u);
    RecordingMidiDevices wrapped({"Synth"}, wrapping);
    MIDI2 midi(wrapped);
    midi.TimedOutAddNote(384, 1, 60, 100);
    midi.Start(0, 120);
    waitUntilFinished(midi);
    auto sent = wrapped.sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ms, 0xFFFFFF00u + 503u);
}

TEST_F(MIDI2Playback, RefusesValuesThatWouldPackIntoAnotherMessage) {
    MIDI2 midi(devices);
    struct Refused {
        const char* what;
        bool queued;
    };
    // Each call runs while the array is built. Channels must lie in 1 to 16, and note, velocity
    // and program in 0 to 127, or the value would spill into another byte of the packed message.
    const Refused refused[] = {
        {"channel 0", midi.TimedOutAddNote(0, 0, 60, 100)},
        {"channel 17", midi.TimedOutAddNote(0, 17, 60, 100)},
        {"channel -1", midi.TimedOutRemoveNote(0, -1, 60)},
        {"note 128", midi.TimedOutAddNote(0, 1, 128, 100)},
        {"note -1", midi.TimedOutRemoveNote(0, 1, -1)},
        {"velocity 128", midi.TimedOutAddNote(0, 1, 60, 128)},
        {"velocity -1", midi.TimedOutAddNote(0, 1, 60, -1)},
        {"program 128", midi.TimedOutProgramChange(0, 1, 128)},
        {"program channel 20", midi.TimedOutProgramChange(0, 20, 1)},
    };
    for (const Refused& r : refused) EXPECT_FALSE(r.queued) << r.what;

    // The lowest values are accepted and sent unchanged.
    EXPECT_TRUE(midi.TimedOutAddNote(0, 1, 0, 0));
    midi.Start(0, 120);
    waitUntilFinished(midi);
    EXPECT_EQ(heard(), (std::vector<Heard>{{3, noteOn(1, 0, 0)}}));
}

TEST_F(MIDI2Playback, QueueHoldsExactly9999Events) {
    MIDI2 midi(devices);
    // i % 128 keeps every note in range, so only the queue's size can refuse an event; the 10000th
    // add and a program change are both refused.
    for (int i = 1; i <= 9999; ++i) ASSERT_TRUE(midi.TimedOutAddNote(0, 1, i % 128, 1)) << i;
    EXPECT_FALSE(midi.TimedOutAddNote(0, 1, 1, 1));
    EXPECT_FALSE(midi.TimedOutProgramChange(0, 1, 1));
    midi.Start(0, 120);
    waitUntilFinished(midi);
    EXPECT_EQ(devices.sent().size(), 9999u);

    // Clearing empties the queue, so adding works again.
    midi.TimedOutClear();
    EXPECT_TRUE(midi.TimedOutAddNote(0, 1, 1, 1));
}

TEST_F(MIDI2Playback, SelectsDevicesByOneBasedNumber) {
    MIDI2 midi(devices);
    EXPECT_EQ(midi.OutCount(), 2);
    EXPECT_EQ(midi.OutName(1), "Synth A");
    EXPECT_EQ(midi.OutName(2), "Synth B");
    EXPECT_EQ(midi.OutName(0), "");
    EXPECT_EQ(midi.OutName(3), "");
    EXPECT_EQ(midi.OutName(std::numeric_limits<int32_t>::min()), "");

    EXPECT_EQ(midi.OutSelected(), 1);
    // Each Start opens the selected device. Numbers 2, 1 and 9 open ports 1, 0 and 8, with 9
    // passed on even though only two devices exist, and 0 opens the default device.
    for (int32_t number : {2, 0, 1, 9, std::numeric_limits<int32_t>::min()}) {
        midi.OutSelected(number);
        midi.Start(0, 120);
        waitUntilFinished(midi);
    }
    midi.End();
    EXPECT_EQ(devices.opened(), (std::vector<int>{1, kDefaultDevice, 0, 8, -2}));
    EXPECT_EQ(devices.openPorts(), 0);
}

TEST_F(MIDI2Playback, PlayingTimeStampCanBeSetWhenIdle) {
    MIDI2 midi(devices);
    EXPECT_EQ(midi.PlayingTimeStamp(), 0);
    // While idle the position can be set directly, and End with nothing open leaves it unchanged.
    midi.PlayingTimeStamp(1536);
    EXPECT_EQ(midi.PlayingTimeStamp(), 1536);
    midi.End(); // nothing open: changes nothing
    EXPECT_EQ(midi.PlayingTimeStamp(), 1536);
    EXPECT_EQ(midi.IsPlaying(), 0);
}
