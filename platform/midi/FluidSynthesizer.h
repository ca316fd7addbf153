#pragma once
#include "platform/midi/AudioOutput.h"
#include "platform/midi/GraceTimer.h"
#include "platform/midi/MidiDevices.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;

// The General MIDI software synthesizer that plays when the machine has no
// MIDI device that sounds: FluidSynth with a sound font that the system
// ships, heard through the desktop's audio.
//
// Nothing is made until the first open: the sound font is loaded then and
// kept until the synthesizer goes with the program, so a later Start costs
// no reload. The audio stream is started by an open and runs while a port
// plays on it. Once no port does (each is closed, or rests after its piece
// ended) and nothing has sounded for a grace of a few seconds, the stream is
// closed: a stream left open keeps its threads and the sound server's waking
// every period, playing silence. The next open starts it again; one that
// comes while the old stream is being closed waits until it has stopped, as
// two streams would render from the synthesizer at once. A sound
// server can take seconds to start a stream, so a port tells whether the
// stream plays yet (MidiPort::outputRunning) and a player starts its clock
// only then; a Stop and a Start within the grace find the stream running.
// A stream that has ended (its server went away) is started anew by the
// next open. Closing a port cuts the notes of its channels at once, with no
// release, so Stop is heard as a stop.
namespace platform::midi {

class FluidSynthesizer {
public:
    struct Setup {
        // Sound fonts to try, the preferred first; the first that exists and
        // loads is used.
        std::vector<std::string> soundFonts;
        // Audio drivers to try in order; the first that opens plays. None at
        // all: no stream runs, and the holder pulls the sound with render().
        std::vector<std::string> audioDrivers;
        // For the "file" driver: where it writes, and as what ("wav", "raw").
        std::string audioFile;
        std::string audioFileType = "wav";
        double sampleRate = 44100.0;
        // The stream's period in frames and how many periods the device
        // buffers. Each period wakes the audio thread, and the sound
        // server's, once, so the period is what playing costs in wake-ups;
        // periods x periodSize is how long a note may wait before it is
        // heard, and how long Stop takes to be heard: 46 ms at 44.1 kHz. A
        // score player needs no shorter wait; a 7 ms period cost the
        // program and the sound server together more than twice as much
        // while playing. The file driver renders at most one period per
        // tick of a whole-millisecond timer, so a period must last at least
        // its tick rounded to the nearest millisecond or the file falls
        // behind real time: 1024 frames are 23.2 ms on a 23 ms tick.
        int periodSize = 1024;
        int periods = 2;
        // Starts the audio stream in place of the drivers above: a stand-in
        // for a sound server. It is called with the synthesizer locked, so
        // it may pull only from a thread of its own. Empty: the drivers.
        AudioOutputStart audioOutput;
        // How long the stream stays open once no port plays on it and
        // nothing sounds: long enough for a Stop and a new Start to find it
        // running, short enough that an idle program soon rests.
        std::chrono::milliseconds idleGrace{5000};
        // Times the grace in place of the synthesizer's own timer thread
        // (not owned; it must outlive the synthesizer). Empty: its own.
        GraceTimer* idleTimer = nullptr;
    };

    // The desktop's setup: the larger General MIDI sound fonts first, and the
    // audio servers before the bare sound card.
    static Setup desktopSetup();

    explicit FluidSynthesizer(Setup setup);
    ~FluidSynthesizer();
    FluidSynthesizer(const FluidSynthesizer&) = delete;
    FluidSynthesizer& operator=(const FluidSynthesizer&) = delete;

    // A port on the synthesizer, its audio stream started (it may still be
    // starting); nullptr when the synthesizer cannot sound, with the reason
    // in problem().
    std::unique_ptr<MidiPort> open();
    MidiOutputProblem problem() const;

    // Whether the synthesizer has been made (for checking that it is made
    // lazily) and whether an audio stream has been started (one being
    // closed still renders, so it counts until it has stopped).
    bool created() const;
    bool streaming() const;
    // Whether what is played now is heard now: the stream plays, or there
    // is none and the holder pulls the sound itself.
    bool outputRunning() const;

    // Renders the next frames of sound into two channels, for a setup
    // without audio drivers and for a stand-in stream; silence before the
    // synthesizer is made.
    void render(float* left, float* right, int frames);

    static constexpr const char* kDeviceName = "Built-in GM synthesizer";

private:
    class Port;
    bool createLocked();
    bool startAudioLocked();
    std::unique_ptr<AudioOutput> startDriverLocked();
    void portReleased();
    void closeIfIdle();
    std::unique_ptr<AudioOutput> takeIdleStream();
    void closingDone();

    Setup setup_;
    mutable std::mutex mutex_;
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    std::unique_ptr<AudioOutput> audio_;
    // The stream has been taken out of audio_ and is being stopped, its
    // thread perhaps still rendering; closed_ tells when it has stopped.
    bool closing_ = false;
    std::condition_variable closed_;
    // Open ports that do not rest; the stream may close when none is left.
    int playingPorts_ = 0;
    std::unique_ptr<ThreadGraceTimer> ownIdleTimer_;
    GraceTimer& idleTimer_;
    bool going_ = false; // being destroyed: no idle close any more
    MidiOutputProblem problem_ = MidiOutputProblem::None;
};

// The one synthesizer of the process, on the desktop's setup. Making it
// costs nothing: the synthesizer inside is made on the first open.
FluidSynthesizer& processSynthesizer();

} // namespace platform::midi
