#pragma once
#include "ravelle/ChunkStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ravelle {

// The bytes of a memory stream, kept after writing as pieces that
// neighbouring snapshots share: consecutive undo snapshots of a document
// differ in a few places, so most of each one's pieces are its neighbour's.
// It reads exactly as the memory stream it was taken from: the same values
// from the same bytes, zeros from the stream's spare bytes, and the
// subscript-out-of-range error for a read past its end. Never changed after
// it is made; ResetToStart starts each reading afresh.
class SharedChunkSnapshot final : public ChunkReader {
public:
    // Keeps bytes, taking every piece that equals one of neighbour's (or one
    // already taken from bytes) from there instead of copying it.
    explicit SharedChunkSnapshot(std::span<const uint8_t> bytes, const SharedChunkSnapshot* neighbour = nullptr);

    size_t size() const { return size_; }
    // The bytes in one place, for checks.
    std::vector<uint8_t> bytes() const;
    // How many of the bytes this snapshot holds in pieces of its own.
    size_t ownBytes() const { return ownBytes_; }

    void ResetToStart() override;
    void GoIntoChunk() override;
    int16_t PeekChunkType() override;
    std::string readString() override;
    int16_t readInt() override;
    int32_t readLong() override;
    bool readBool() override;
    float readSingle() override;

private:
    struct Piece {
        uint64_t fingerprint;
        std::vector<uint8_t> bytes;
    };
    using SharedPiece = std::shared_ptr<const Piece>;
    struct Place {
        size_t piece = 0;
        size_t offset = 0; // in the piece
        size_t position = 0; // in the whole
    };
    class PieceIndex;

    // Copies the next count bytes (at most 8) to into and moves past them.
    void take(uint8_t* into, size_t count);
    template <class T>
    T takeValue();
    [[noreturn]] static void readPastEnd();

    std::vector<SharedPiece> pieces_;
    size_t size_ = 0;
    size_t ownBytes_ = 0;
    Place at_;
};

} // namespace ravelle
