#pragma once
#include <cstddef>
#include <cstdint>

namespace ravelle {

// Cuts a run of bytes into pieces at places chosen by the bytes themselves:
// a cut falls where a hash of the last 64 bytes has its low bits clear. A
// change to a few bytes moves only the cuts near it, even when it inserts or
// removes bytes, so two documents that differ in one place are cut into
// mostly the same pieces, which can then be kept once. Pieces are kept
// small, so that a change costs little even in bytes that repeat with a
// short period and so offer no place to cut.
class ContentChunker {
public:
    static constexpr size_t kMinPiece = 2 * 1024;
    static constexpr size_t kMaxPiece = 16 * 1024;

    // The length of the piece that starts at bytes: between kMinPiece and
    // kMaxPiece, or all of size when less remains.
    static size_t pieceLength(const uint8_t* bytes, size_t size);

    // A 64-bit summary of bytes, to find pieces that may be equal; equal
    // bytes give equal fingerprints, and different ones almost never do.
    static uint64_t fingerprint(const uint8_t* bytes, size_t size);
};

} // namespace ravelle
