#pragma once
#include "ravelle/ChunkStream.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

// The encoding shared by the file and memory streams: values become bytes
// here, and the streams only move bytes. Keeping it in one place is what makes
// a file and a memory snapshot of one document byte-for-byte identical.
namespace ravelle {

// A number's bytes in the stream: least significant first, whatever the
// machine. Inline, so that a stream writing into memory appends a value
// without a call.
template <class T>
inline void storeLittleEndian(T value, uint8_t* bytes) {
    using Unsigned = std::make_unsigned_t<T>;
    auto bits = static_cast<Unsigned>(value);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bytes, &bits, sizeof bits);
    } else {
        for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
}

template <class T>
inline T loadLittleEndian(const uint8_t* bytes) {
    using Unsigned = std::make_unsigned_t<T>;
    Unsigned bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&bits, bytes, sizeof bits);
    } else {
        for (size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<Unsigned>(Unsigned(bytes[i]) << (8 * i));
    }
    return static_cast<T>(bits);
}

// A Boolean is this byte for true and 0 for false; only this byte reads as true.
inline constexpr uint8_t kTrueByte = 0xFF;
// A chunk header: the 16-bit type, then the 32-bit length of what follows.
inline constexpr size_t kChunkHeaderBytes = 2 + 4;

// Whether a text's bytes go into the stream as they are: plain ASCII without
// the zero character, as nearly every text of a document is, which the code
// page keeps byte for byte.
inline bool storedAsItIs(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) - 1u >= 0x7Fu) return false;
    return true;
}

class ChunkEncodingWriter : public ChunkWriter {
public:
    void BeginChunk(int16_t type) override;
    void EndChunk() override;
    void writeString(const std::string& text) override;
    void writeInt(int16_t value) override;
    void writeLong(int32_t value) override;
    void writeBool(bool value) override;
    void writeSingle(float value) override;

    int32_t chunkDepth() const { return static_cast<int32_t>(openChunks_.size()); }

protected:
    explicit ChunkEncodingWriter(int32_t maxOpenChunks) : maxOpenChunks_(maxOpenChunks) {}

    // Appends bytes at the current position and moves past them.
    virtual void putBytes(const uint8_t* bytes, size_t count) = 0;
    // The position the next byte goes to.
    virtual int64_t writePosition() const = 0;
    // Overwrites bytes written earlier, leaving the position where it is.
    virtual void patchBytes(int64_t position, const uint8_t* bytes, size_t count) = 0;
    // Told when a failure leaves a half-written chunk header behind.
    virtual void streamBroken(int number, const std::string& description);

    void forgetOpenChunks() { openChunks_.clear(); }

    // The bookkeeping of BeginChunk and EndChunk, for a stream that writes
    // the chunk header itself. Opening raises the error past the nesting
    // limit; closing gives the innermost chunk's length field and its length,
    // raising the error when no chunk is open or it grew too long, and the
    // chunk stays open until chunkClosed.
    void chunkOpened(int64_t lengthField) {
        if (chunkDepth() >= maxOpenChunks_) [[unlikely]]
            refuseDeeperChunk();
        openChunks_.push_back(lengthField);
    }
    struct ClosingChunk {
        int64_t lengthField;
        int32_t length;
    };
    ClosingChunk closingChunk(int64_t end) {
        if (openChunks_.empty()) [[unlikely]]
            refuseClosingNoChunk();
        const int64_t lengthField = openChunks_.back();
        const int64_t length = end - lengthField - 4;
        if (length > INT32_MAX) [[unlikely]]
            refuseLongChunk();
        return {lengthField, static_cast<int32_t>(length)};
    }
    void chunkClosed() { openChunks_.pop_back(); }

private:
    [[noreturn]] void refuseDeeperChunk();
    [[noreturn]] static void refuseClosingNoChunk();
    [[noreturn]] void refuseLongChunk();

    int32_t maxOpenChunks_;
    std::vector<int64_t> openChunks_; // positions of the open chunks' length fields
};

class ChunkDecodingReader : public ChunkReader {
public:
    void GoIntoChunk() override;
    int16_t PeekChunkType() override;
    std::string readString() override;
    int16_t readInt() override;
    int32_t readLong() override;
    bool readBool() override;
    float readSingle() override;

protected:
    // Fills bytes from the current position and moves past them; raises an
    // error, with the position unchanged, when the stream holds fewer.
    virtual void takeBytes(uint8_t* bytes, size_t count) = 0;
    // Bytes up to the next zero byte, which is consumed too; raises an error,
    // with the position unchanged, when the stream ends first.
    virtual std::string takeZeroTerminated() = 0;
    virtual int64_t readPosition() = 0;
    virtual void seekRead(int64_t position) = 0;
};

} // namespace ravelle
