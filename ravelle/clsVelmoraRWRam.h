#pragma once
#include "ravelle/ChunkEncoding.h"

#include <cstdint>
#include <vector>

namespace ravelle {

// A chunk stream in a growable byte buffer, written and read through one
// shared position: an undo snapshot. The buffer starts as 101 zero bytes and
// only grows; bytes never written read as zero, and reading beyond the buffer
// raises the subscript-out-of-range error.
class clsVelmoraRWRam : public ChunkEncodingWriter, public ChunkDecodingReader {
public:
    static constexpr int32_t kMaxOpenChunks = 10000;
    static constexpr int32_t kInitialSize = 101;
    static constexpr int32_t kSpareBytes = 100;

    clsVelmoraRWRam();

    void ResetToStart() override;

    int32_t position() const { return position_; }
    const std::vector<uint8_t>& buffer() const { return buffer_; }

protected:
    void putBytes(const uint8_t* bytes, size_t count) override;
    int64_t writePosition() const override { return position_; }
    void patchBytes(int64_t position, const uint8_t* bytes, size_t count) override;

    void takeBytes(uint8_t* bytes, size_t count) override;
    std::string takeZeroTerminated() override;
    int64_t readPosition() override { return position_; }
    void seekRead(int64_t position) override;

private:
    void makeRoomFor(size_t count);
    [[noreturn]] static void raiseBeyondBuffer();

    std::vector<uint8_t> buffer_;
    int32_t position_ = 0;
};

} // namespace ravelle
