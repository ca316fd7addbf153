#pragma once
#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/midi/RecordingMidiDevices.h"
#include "sonavox/MIDI2Control.h"
#include "sonavox/PlaybackPosition.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace vl::test {

// Sonavox's own MIDI control, registered in this program under the frame's
// ProgID over recording devices, whose manual clock a test holds at chosen
// moments of the music. While alive, whatever makes a MIDI control makes
// this one.
class RecordedMidiControl {
public:
    RecordedMidiControl() {
        platform::midi::setMidiDevices(&devices);
        com::registerClass(kClass);
    }
    ~RecordedMidiControl() {
        com::unregisterClass(kClass.clsid);
        platform::midi::setMidiDevices(nullptr);
    }
    RecordedMidiControl(const RecordedMidiControl&) = delete;
    RecordedMidiControl& operator=(const RecordedMidiControl&) = delete;

    // The next playback waits at its start until the test lets it play.
    void holdAtStart() {
        startMs = clock.nowMs();
        clock.holdAt(startMs);
    }
    // Lets the music play until ms after the start and holds it there.
    void playUntil(com::IDispatch* midi, uint32_t ms, int32_t tempo) {
        clock.holdAt(startMs + ms);
        const int32_t position = sonavox::playbackPosition(ms, tempo);
        waitFor([&] { return com::callByName(midi, "PlayingTimeStamp").toLong() == position; });
    }
    void playToTheEnd(com::IDispatch* midi) {
        clock.release();
        waitFor([&] { return com::callByName(midi, "IsPlaying").toLong() == 0; });
    }

    platform::midi::RecordingMidiDevices devices{{"Synth"}};
    platform::midi::ManualMidiClock& clock = devices.manualClock();
    uint32_t startMs = clock.nowMs();

private:
    static void waitFor(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
        ASSERT_TRUE(done()) << "the playback never got there";
    }

    static constexpr com::ClassInfo kClass = {sonavox::CLSID_MIDI2, sonavox::kMIDI2ProgId,
                                              sonavox::kMIDI2VersionIndependentProgId, "MIDI2 Class",
                                              &com::createObjectOf<sonavox::MIDI2Control>};
};

} // namespace vl::test
