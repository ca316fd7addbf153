#pragma once
#include <functional>
#include <memory>

// An audio stream that plays what the software synthesizer renders: a sound
// server or the sound card asks for sound on a thread of its own, block by
// block, as it plays.
namespace platform::midi {

// Fills `frames` frames of sound, left and right.
using PullSound = std::function<void(float* left, float* right, int frames)>;

// A stream that runs from its start until it is destroyed; destroying it
// stops the stream and joins its thread.
class AudioOutput {
public:
    enum class State {
        // Made, but not yet playing what it is given: a sound server can
        // take seconds before its first block is heard, and a note sent
        // meanwhile would sound with every other one sent then, at once.
        Starting,
        // Asks for sound as fast as it plays it.
        Running,
        // Ran, and has asked for nothing for so long that it has ended (its
        // sound server went away).
        Stopped,
    };

    virtual ~AudioOutput() = default;
    virtual State state() const = 0;
};

// Starts a stream that pulls its sound from `pull`; nullptr when none starts.
using AudioOutputStart = std::function<std::unique_ptr<AudioOutput>(PullSound pull)>;

} // namespace platform::midi
