#pragma once
#include <string>
#include <vector>

// A recording read back from a 16-bit PCM WAV file, mixed down to one
// channel, and the few measurements the playback tests listen with: loudness
// over a stretch, where a note begins, and how strongly a pitch sounds.
namespace vl::test {

class RecordedSound {
public:
    // An empty sound when the file is missing or no 16-bit PCM WAV.
    static RecordedSound readWav(const std::string& path);
    // One channel of samples at `rate` samples a second.
    static RecordedSound fromSamples(std::vector<float> samples, double rate);

    double sampleRate() const { return rate_; }
    double seconds() const { return rate_ > 0 ? double(samples_.size()) / rate_ : 0; }
    bool empty() const { return samples_.empty(); }

    // Root mean square of the samples from one moment to another (full
    // scale is 1); 0 for a stretch outside the sound.
    double rms(double fromSec, double toSec) const;

    // The first moment from `from` to `to` where the sound, in 1 ms steps,
    // grows louder than `factor` times its loudness just before `from` and
    // than `floor`; a negative answer when it never does.
    double onsetBetween(double fromSec, double toSec, double factor, double floor) const;

    // The strongest fundamental from `at` on over about 93 ms, in hertz,
    // found by the product of the spectrum with itself compressed by 2 and 3
    // (so an overtone louder than its fundamental still names the note).
    double pitchAt(double atSec) const;

    // The spectrum's peak within a semitone of `hz` from `at` on, as a share
    // of the largest peak of that spectrum.
    double shareOfPitch(double atSec, double hz) const;

private:
    std::vector<double> spectrumAt(double atSec) const;

    std::vector<float> samples_;
    double rate_ = 0;
};

// The frequency of MIDI note `note` in equal temperament (A4 = 69 = 440 Hz).
double frequencyOf(int note);
// How many semitones `hz` lies from `reference` (signed).
double semitonesBetween(double hz, double reference);

} // namespace vl::test
