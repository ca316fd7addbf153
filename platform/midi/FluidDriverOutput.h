#pragma once
#include "platform/midi/AudioOutput.h"
#include "platform/midi/AudioPullWatch.h"

#include <memory>
#include <string>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_audio_driver_t;

// One of the synthesizer library's audio drivers as the synthesizer's audio
// output. The driver calls back for each block, so the blocks it asks for
// tell when it plays (AudioPullWatch). A driver without that mode (the file
// writer) renders on a timer of its own, in real time from its first tick,
// and so runs as soon as it is made.
namespace platform::midi {

class FluidDriverOutput final : public AudioOutput {
public:
    // Starts `driver` on the settings as they are; nullptr when it cannot
    // open its device or server.
    static std::unique_ptr<FluidDriverOutput> start(_fluid_hashtable_t* settings, _fluid_synth_t* synth,
                                                    const std::string& driver, double sampleRate);
    ~FluidDriverOutput() override;
    FluidDriverOutput(const FluidDriverOutput&) = delete;
    FluidDriverOutput& operator=(const FluidDriverOutput&) = delete;

    State state() const override;

private:
    FluidDriverOutput(_fluid_synth_t* synth, double sampleRate);
    static int pull(void* self, int frames, int effectsCount, float* effects[], int outCount, float* out[]);

    _fluid_synth_t* synth_;
    AudioPullWatch watch_;
    _fluid_audio_driver_t* driver_ = nullptr;
    bool rendersOnItsOwn_ = false;
};

} // namespace platform::midi
