#include "platform/midi/FluidDriverOutput.h"

#include <fluidsynth.h>

namespace platform::midi {

FluidDriverOutput::FluidDriverOutput(fluid_synth_t* synth, double sampleRate) : synth_(synth), watch_(sampleRate) {}

// The driver's thread may call back before the driver is handed back, so
// the object it calls is whole before the driver is made.
std::unique_ptr<FluidDriverOutput> FluidDriverOutput::start(fluid_settings_t* settings, fluid_synth_t* synth,
                                                            const std::string& driver, double sampleRate) {
    if (fluid_settings_setstr(settings, "audio.driver", driver.c_str()) != FLUID_OK) return nullptr;
    std::unique_ptr<FluidDriverOutput> output(new FluidDriverOutput(synth, sampleRate));
    output->driver_ = new_fluid_audio_driver2(settings, &FluidDriverOutput::pull, output.get());
    if (!output->driver_) {
        output->driver_ = new_fluid_audio_driver(settings, synth);
        output->rendersOnItsOwn_ = true;
    }
    if (!output->driver_) return nullptr;
    return output;
}

FluidDriverOutput::~FluidDriverOutput() {
    if (driver_) delete_fluid_audio_driver(driver_);
}

AudioOutput::State FluidDriverOutput::state() const {
    return rendersOnItsOwn_ ? State::Running : watch_.stateAt(std::chrono::steady_clock::now());
}

// On the driver's thread. The buffers come zeroed and the synthesizer adds
// its sound to them.
int FluidDriverOutput::pull(void* self, int frames, int effectsCount, float* effects[], int outCount, float* out[]) {
    auto& output = *static_cast<FluidDriverOutput*>(self);
    output.watch_.pulled(std::chrono::steady_clock::now(), frames);
    return fluid_synth_process(output.synth_, frames, effectsCount, effects, outCount, out);
}

} // namespace platform::midi
