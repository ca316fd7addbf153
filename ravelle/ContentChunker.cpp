#include "ravelle/ContentChunker.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace ravelle {

namespace {

// The hash is tested on its high bits, which depend on all the last 64
// bytes; the low bits depend only on the last few. About one place in
// 8 KiB is a cut past the smallest piece; past half the longest piece one
// in 512, past three quarters one in 32: bytes that repeat with a short
// period may hold no place for the first test, and then a cut still falls
// at the same place in every period, so that the pieces follow the content
// and not the distance from the last change.
constexpr uint64_t highBits(int count) { return ((uint64_t{1} << count) - 1) << (64 - count); }
constexpr uint64_t kFirstTest = highBits(13);
constexpr uint64_t kSecondTest = highBits(9);
constexpr uint64_t kThirdTest = highBits(5);
// The rolling hash remembers the last 64 bytes: each byte's part has been
// shifted out after that many more.
constexpr size_t kWindow = 64;

constexpr uint64_t splitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A fixed random number for every byte value; fixed, so that the same
// bytes are cut the same way in every run.
constexpr std::array<uint64_t, 256> makeGear() {
    std::array<uint64_t, 256> gear{};
    uint64_t state = 0x5EED0F5A17ull;
    for (uint64_t& g : gear) g = splitMix(state);
    return gear;
}

constexpr std::array<uint64_t, 256> kGear = makeGear();

uint64_t load64(const uint8_t* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

uint64_t mix(uint64_t hash, uint64_t word) {
    hash ^= word;
    hash *= 0x9FB21C651E98DF25ull;
    return hash ^ (hash >> 29);
}

// Hashes bytes from..to, the hash holding the bytes before from; the place
// of the first cut there, or to.
size_t firstCut(const uint8_t* bytes, size_t from, size_t to, uint64_t& hash, uint64_t test) {
    for (size_t i = from; i < to; ++i) {
        if ((hash & test) == 0) return i;
        hash = (hash << 1) + kGear[bytes[i]];
    }
    return to;
}

} // namespace

size_t ContentChunker::pieceLength(const uint8_t* bytes, size_t size) {
    if (size <= kMinPiece) return size;
    const size_t end = size < kMaxPiece ? size : kMaxPiece;
    // A cut after kMinPiece depends only on the 64 bytes before it; the
    // bytes before them need not be hashed.
    uint64_t hash = 0;
    for (size_t i = kMinPiece - kWindow; i < kMinPiece; ++i) hash = (hash << 1) + kGear[bytes[i]];
    const size_t half = std::min(end, kMaxPiece / 2), threeQuarters = std::min(end, kMaxPiece / 4 * 3);
    size_t cut = firstCut(bytes, kMinPiece, half, hash, kFirstTest);
    if (cut == half) cut = firstCut(bytes, half, threeQuarters, hash, kSecondTest);
    if (cut == threeQuarters) cut = firstCut(bytes, threeQuarters, end, hash, kThirdTest);
    return cut;
}

uint64_t ContentChunker::fingerprint(const uint8_t* bytes, size_t size) {
    uint64_t hash = 0x243F6A8885A308D3ull ^ size;
    size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        hash = mix(hash, load64(bytes + i));
        hash = mix(hash, load64(bytes + i + 8));
        hash = mix(hash, load64(bytes + i + 16));
        hash = mix(hash, load64(bytes + i + 24));
    }
    for (; i + 8 <= size; i += 8) hash = mix(hash, load64(bytes + i));
    uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    return mix(hash, tail);
}

} // namespace ravelle
