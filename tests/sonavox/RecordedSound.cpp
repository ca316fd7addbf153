/*
 * Reads a 16-bit PCM WAV file, or takes ready samples, as one mono channel of floats in -1 to 1,
 * and measures it for the playback tests. onsetBetween is built on rms, and pitchAt and
 * shareOfPitch both read the magnitudes that spectrumAt gets from a Hann-windowed, zero-padded
 * FFT. Every measurement reads rate_ to turn seconds into sample indices or bins into hertz, and
 * rate_ is 0 whenever there are no samples.
 */
#include "RecordedSound.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <utility>

namespace vl::test {

namespace {

constexpr std::size_t kWindow = 4096; // about 93 ms at 44.1 kHz
constexpr std::size_t kPadded = 16384; // zero-padded: bins 2.7 Hz apart

// Builds the value from the last byte down, so bytes 0x34 0x12 read with bytes = 2 give 0x1234;
// the caller must make sure `bytes` bytes exist.
uint32_t readLittle(const unsigned char* at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

// In-place radix-2 transform; the size is a power of two.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Bit-reversal reordering: j holds i with its bits reversed, and swapping only when i < j
    // moves each pair once.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Butterfly passes whose block length doubles each time; step is the unit twiddle factor for
    // that length.
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / double(length));
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < length / 2; ++k, w *= step) {
                const std::complex<double> even = a[start + k];
                const std::complex<double> odd = a[start + k + length / 2] * w;
                a[start + k] = even + odd;
                a[start + k + length / 2] = even - odd;
            }
        }
    }
}

} // namespace

RecordedSound RecordedSound::readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file leaves this empty, which fails the header check below and returns an empty
    // sound.
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    RecordedSound sound;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0)
        return sound;
    int channels = 0, bits = 0;
    // Each chunk is a 4-byte id, a 4-byte little-endian size and a body; the walk stops once no
    // full 8-byte header fits.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = readLittle(&bytes[at + 4], 4);
        const std::size_t body = at + 8;
        // A data chunk cut short by the end of the file is read only as far as its bytes go.
        const std::size_t end = std::min(bytes.size(), body + size);
        // A data chunk is decoded only after a fmt chunk has set channels and bits; one seen
        // earlier, or one not 16-bit, is skipped.
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16 && body + 16 <= bytes.size()) {
            channels = int(readLittle(&bytes[body + 2], 2));
            sound.rate_ = readLittle(&bytes[body + 4], 4);
            bits = int(readLittle(&bytes[body + 14], 2));
        } else if (std::memcmp(&bytes[at], "data", 4) == 0 && channels > 0 && bits == 16) {
            // Channels are averaged per frame, so stereo 16384 and -16384 give 0, and one channel
            // at 16384 gives 0.5.
            const std::size_t frame = std::size_t(channels) * 2;
            for (std::size_t f = body; f + frame <= end; f += frame) {
                double sum = 0;
                for (int c = 0; c < channels; ++c) sum += int16_t(readLittle(&bytes[f + std::size_t(c) * 2], 2));
                sound.samples_.push_back(float(sum / channels / 32768.0));
            }
        }
        // Chunk bodies are padded to an even length, so an odd size skips one more byte.
        at = body + size + (size & 1);
    }
    if (sound.samples_.empty()) sound.rate_ = 0;
    return sound;
}

RecordedSound RecordedSound::fromSamples(std::vector<float> samples, double rate) {
    RecordedSound sound;
    sound.samples_ = std::move(samples);
    sound.rate_ = sound.samples_.empty() ? 0 : rate;
    return sound;
}

double RecordedSound::rms(double fromSec, double toSec) const {
    // Seconds become sample indices clamped to the sound; at 44100 Hz, 0.5 to 0.6 s covers samples
    // 22050 to 26460.
    const auto first = std::size_t(std::clamp(fromSec * rate_, 0.0, double(samples_.size())));
    const auto last = std::size_t(std::clamp(toSec * rate_, 0.0, double(samples_.size())));
    if (last <= first) return 0;
    double sum = 0;
    for (std::size_t i = first; i < last; ++i) sum += double(samples_[i]) * samples_[i];
    return std::sqrt(sum / double(last - first));
}

double RecordedSound::onsetBetween(double fromSec, double toSec, double factor, double floor) const {
    // The reference loudness is the 30 ms just before fromSec; when that is silent, `floor` alone
    // sets the threshold.
    const double before = rms(fromSec - 0.03, fromSec);
    const double threshold = std::max(before * factor, floor);
    for (double t = fromSec; t < toSec; t += 0.001) {
        if (rms(t, t + 0.001) > threshold) return t;
    }
    return -1;
}

std::vector<double> RecordedSound::spectrumAt(double atSec) const {
    std::vector<std::complex<double>> a(kPadded);
    // Only the first kWindow slots are filled; past the end of the sound and after the window the
    // buffer stays zero.
    const auto first = std::size_t(std::max(0.0, atSec * rate_));
    for (std::size_t i = 0; i < kWindow && first + i < samples_.size(); ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(kWindow - 1));
        a[i] = samples_[first + i] * hann;
    }
    fft(a);
    // Only the lower half is kept, since the input is real and the upper half mirrors it.
    std::vector<double> magnitude(kPadded / 2);
    for (std::size_t i = 0; i < magnitude.size(); ++i) magnitude[i] = std::abs(a[i]);
    return magnitude;
}

double RecordedSound::pitchAt(double atSec) const {
    const std::vector<double> m = spectrumAt(atSec);
    // At 44100 Hz a bin is about 2.69 Hz wide, so the search runs from bin 18 to bin 743, and 3 *
    // 743 stays under 8192.
    const double binHz = rate_ / double(kPadded);
    // Fundamentals of the notes a score plays, from about 50 Hz to 2 kHz.
    const auto lowest = std::size_t(50 / binHz), highest = std::size_t(2000 / binHz);
    std::size_t best = lowest;
    double bestProduct = -1;
    for (std::size_t i = lowest; i <= highest && 3 * i < m.size(); ++i) {
        const double product = m[i] * m[2 * i] * m[3 * i];
        if (product > bestProduct) {
            bestProduct = product;
            best = i;
        }
    }
    return double(best) * binHz;
}

double RecordedSound::shareOfPitch(double atSec, double hz) const {
    const std::vector<double> m = spectrumAt(atSec);
    const double binHz = rate_ / double(kPadded);
    // One semitone each way: for 440 Hz at 44100 Hz, about 415 to 466 Hz, that is bins 154 to 173.
    const auto low = std::size_t(hz * std::pow(2.0, -1.0 / 12) / binHz);
    const auto high = std::min(m.size() - 1, std::size_t(hz * std::pow(2.0, 1.0 / 12) / binHz));
    const double largest = *std::max_element(m.begin(), m.end());
    // A silent spectrum answers 0 rather than dividing by zero.
    if (largest <= 0 || low > high) return 0;
    return *std::max_element(m.begin() + std::ptrdiff_t(low), m.begin() + std::ptrdiff_t(high) + 1) / largest;
}

// Note 60 gives about 261.63 Hz, note 81 gives 880 Hz.
double frequencyOf(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// 880 Hz against 440 Hz gives 12; a lower hz gives a negative count.
double semitonesBetween(double hz, double reference) { return 12 * std::log2(hz / reference); }

} // namespace vl::test
