#include "platform/midi/FluidSynthesizer.h"

#include "platform/midi/FluidDriverOutput.h"
#include "platform/midi/ShortMessage.h"

#include <fluidsynth.h>

#include <algorithm>
#include <filesystem>

namespace platform::midi {

namespace {

constexpr int kChannels = 16;

// The library reports a missing audio server or sound card on standard
// error; here that is an answer (problem()), not a fault to print.
void quietLibraryLog() {
    static std::once_flag quieted;
    std::call_once(quieted, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

std::string firstExisting(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
    return {};
}

void play(fluid_synth_t* synth, uint32_t message) {
    const int channel = wireChannelOf(message);
    const int data1 = data1Of(message) & 0x7F;
    const int data2 = data2Of(message) & 0x7F;
    switch (kindOf(message)) {
    case NoteOff: fluid_synth_noteoff(synth, channel, data1); break;
    case NoteOn: fluid_synth_noteon(synth, channel, data1, data2); break;
    case KeyPressure: fluid_synth_key_pressure(synth, channel, data1, data2); break;
    case ControlChange: fluid_synth_cc(synth, channel, data1, data2); break;
    case ProgramChange: fluid_synth_program_change(synth, channel, data1); break;
    case ChannelPressure: fluid_synth_channel_pressure(synth, channel, data1); break;
    case PitchBend: fluid_synth_pitch_bend(synth, channel, data1 | data2 << 7); break;
    default: break;
    }
}

} // namespace

// Remembers the channels it played on, so that closing it silences those and
// leaves another port's music alone. It holds the stream open until it is
// closed or rests.
class FluidSynthesizer::Port final : public MidiPort {
public:
    Port(FluidSynthesizer& owner, fluid_synth_t* synth) : owner_(owner), synth_(synth) {}
    ~Port() override {
        for (int channel = 0; channel < kChannels; ++channel) {
            if (channelsUsed_ & (1u << channel)) fluid_synth_all_sounds_off(synth_, channel);
        }
        rest();
    }

    void send(uint32_t message) override {
        channelsUsed_ |= 1u << wireChannelOf(message);
        play(synth_, message);
    }

    bool outputRunning() override { return owner_.outputRunning(); }

    void rest() override {
        if (resting_) return;
        resting_ = true;
        owner_.portReleased();
    }

private:
    FluidSynthesizer& owner_;
    fluid_synth_t* synth_;
    unsigned channelsUsed_ = 0;
    bool resting_ = false;
};

FluidSynthesizer::Setup FluidSynthesizer::desktopSetup() {
    Setup setup;
    setup.soundFonts = {
        "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/soundfonts/default.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
    };
    setup.audioDrivers = {"pipewire", "pulseaudio", "alsa"};
    return setup;
}

// A timer of its own has no thread until it is first armed, so it costs
// nothing to make here.
FluidSynthesizer::FluidSynthesizer(Setup setup)
    : setup_(std::move(setup)), ownIdleTimer_(setup_.idleTimer ? nullptr : std::make_unique<ThreadGraceTimer>()),
      idleTimer_(setup_.idleTimer ? *setup_.idleTimer : *ownIdleTimer_) {}

// Once the synthesizer is going, no idle close starts and no port arms the
// timer, so after the cancel, which waits for a close under way (outside
// the lock, which that close takes), none runs on a synthesizer being taken
// apart. Then the stream, whose thread renders from the synthesizer until it
// is joined.
FluidSynthesizer::~FluidSynthesizer() {
    {
        std::lock_guard lock(mutex_);
        going_ = true;
    }
    idleTimer_.cancel();
    ownIdleTimer_.reset();
    audio_.reset();
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

// The cancel of the idle close waits for one under way, which takes the
// lock, so it comes once the lock is let go. Nothing that it should leave
// can be armed in between: the timer is armed only while no port plays,
// and the port made here plays and cannot be released before open()
// returns. What it drops is a close armed before, which would find this
// port playing and do nothing.
std::unique_ptr<MidiPort> FluidSynthesizer::open() {
    std::unique_ptr<MidiPort> port;
    bool firstToPlay = false;
    {
        std::unique_lock lock(mutex_);
        closed_.wait(lock, [this] { return !closing_; });
        if (!createLocked() || !startAudioLocked()) return nullptr;
        problem_ = MidiOutputProblem::None;
        firstToPlay = playingPorts_++ == 0;
        port = std::make_unique<Port>(*this, synth_);
    }
    if (firstToPlay) idleTimer_.cancel();
    return port;
}

void FluidSynthesizer::portReleased() {
    std::lock_guard lock(mutex_);
    if (going_) return;
    if (--playingPorts_ == 0) idleTimer_.arm(setup_.idleGrace, [this] { closeIfIdle(); });
}

// On the timer's thread. The stream is stopped outside the lock, since its
// thread may be waiting for the lock to render; an open meanwhile waits for
// it to be done.
void FluidSynthesizer::closeIfIdle() {
    std::unique_ptr<AudioOutput> closing = takeIdleStream();
    if (!closing) return;
    closing.reset();
    closingDone();
}

// A note still dying away (a release, a hung note) keeps the stream for
// another grace.
std::unique_ptr<AudioOutput> FluidSynthesizer::takeIdleStream() {
    std::lock_guard lock(mutex_);
    if (going_ || playingPorts_ > 0 || !audio_) return nullptr;
    if (synth_ && fluid_synth_get_active_voice_count(synth_) > 0) {
        idleTimer_.arm(setup_.idleGrace, [this] { closeIfIdle(); });
        return nullptr;
    }
    closing_ = true;
    return std::move(audio_);
}

void FluidSynthesizer::closingDone() {
    {
        std::lock_guard lock(mutex_);
        closing_ = false;
    }
    closed_.notify_all();
}

MidiOutputProblem FluidSynthesizer::problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

bool FluidSynthesizer::created() const {
    std::lock_guard lock(mutex_);
    return synth_ != nullptr;
}

bool FluidSynthesizer::streaming() const {
    std::lock_guard lock(mutex_);
    return audio_ != nullptr || closing_;
}

bool FluidSynthesizer::outputRunning() const {
    std::lock_guard lock(mutex_);
    return !audio_ || audio_->state() == AudioOutput::State::Running;
}

// A sound font that is missing now may be installed later in the run, so a
// failed creation is tried again on the next open.
bool FluidSynthesizer::createLocked() {
    if (synth_) return true;
    quietLibraryLog();
    const std::string font = firstExisting(setup_.soundFonts);
    if (font.empty()) {
        problem_ = MidiOutputProblem::NoSoundFont;
        return false;
    }
    if (!settings_) settings_ = new_fluid_settings();
    if (!settings_) {
        problem_ = MidiOutputProblem::NoSynthesizer;
        return false;
    }
    fluid_settings_setnum(settings_, "synth.sample-rate", setup_.sampleRate);
    fluid_settings_setint(settings_, "audio.period-size", setup_.periodSize);
    fluid_settings_setint(settings_, "audio.periods", setup_.periods);
    // A score player wants the notes as written: no effects whose tails
    // would run on into rests and past Stop.
    fluid_settings_setint(settings_, "synth.reverb.active", 0);
    fluid_settings_setint(settings_, "synth.chorus.active", 0);
    synth_ = new_fluid_synth(settings_);
    if (!synth_) {
        problem_ = MidiOutputProblem::NoSynthesizer;
        return false;
    }
    if (fluid_synth_sfload(synth_, font.c_str(), 1) == FLUID_FAILED) {
        delete_fluid_synth(synth_);
        synth_ = nullptr;
        problem_ = MidiOutputProblem::NoSoundFont;
        return false;
    }
    return true;
}

// A stream that is still starting is kept: a Start and a Stop before a slow
// server plays must not begin the wait for it all over again.
bool FluidSynthesizer::startAudioLocked() {
    if (audio_ && audio_->state() != AudioOutput::State::Stopped) return true;
    audio_.reset();
    if (setup_.audioOutput) {
        audio_ = setup_.audioOutput([this](float* left, float* right, int frames) { render(left, right, frames); });
    } else if (setup_.audioDrivers.empty()) {
        return true;
    } else {
        audio_ = startDriverLocked();
    }
    if (audio_) return true;
    problem_ = MidiOutputProblem::NoAudioOutput;
    return false;
}

std::unique_ptr<AudioOutput> FluidSynthesizer::startDriverLocked() {
    if (!setup_.audioFile.empty()) {
        fluid_settings_setstr(settings_, "audio.file.name", setup_.audioFile.c_str());
        fluid_settings_setstr(settings_, "audio.file.type", setup_.audioFileType.c_str());
    }
    for (const std::string& driver : setup_.audioDrivers) {
        if (auto output = FluidDriverOutput::start(settings_, synth_, driver, setup_.sampleRate)) return output;
    }
    return nullptr;
}

void FluidSynthesizer::render(float* left, float* right, int frames) {
    std::unique_lock lock(mutex_);
    fluid_synth_t* synth = synth_;
    lock.unlock();
    if (!synth) {
        std::fill(left, left + frames, 0.0f);
        std::fill(right, right + frames, 0.0f);
        return;
    }
    fluid_synth_write_float(synth, frames, left, 0, 1, right, 0, 1);
}

FluidSynthesizer& processSynthesizer() {
    static FluidSynthesizer synthesizer(FluidSynthesizer::desktopSetup());
    return synthesizer;
}

} // namespace platform::midi
