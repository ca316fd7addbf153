#pragma once
#include "ravelle/ChunkStream.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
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

// Reads a chunk stream from bytes in memory, at a position that moves past
// each value read: the memory stream reads its own buffer, the file reader
// the whole file, read at open. Values are decoded inline, so a caller that
// holds the stream itself reads a document without a call per value.
class ChunkDecodingReader : public ChunkReader {
public:
    void GoIntoChunk() final { skip(kChunkHeaderBytes); }
    int16_t PeekChunkType() final { return loadLittleEndian<int16_t>(readable(sizeof(int16_t))); }
    std::string readString() final;
    int16_t readInt() final { return take<int16_t>(); }
    int32_t readLong() final { return take<int32_t>(); }
    bool readBool() final { return take<uint8_t>() == kTrueByte; }
    float readSingle() final { return std::bit_cast<float>(take<uint32_t>()); }
    // Moves past a text as readString does, without making it: for a reader
    // that only checks what it reads. Gives the number of its bytes before
    // the zero byte that ends it, each one character of the code page.
    size_t skipString();

    // For a reader that decodes many values of the bytes itself (the
    // document reader, which checks each): the bytes read from, how far
    // reading has gone, and where to go on from.
    std::span<const uint8_t> readableBytes() const { return {bytes_, size_}; }
    int64_t readPosition() const { return static_cast<int64_t>(position_); }
    void seekRead(int64_t position) { position_ = static_cast<size_t>(position); }

protected:
    // Raises the stream's error for a value that would end past the bytes;
    // the position stays where it was.
    [[noreturn]] virtual void readPastEnd() = 0;

    void readFrom(const uint8_t* bytes, size_t size) {
        bytes_ = bytes;
        size_ = size;
    }
    // The bytes read from, and the position in them (at most size_).
    const uint8_t* bytes_ = nullptr;
    size_t size_ = 0;
    size_t position_ = 0;

private:
    // The bytes of the text at the position, before its zero byte; raises
    // the stream's error when no zero byte ends it.
    size_t textLength();
    const uint8_t* readable(size_t count) {
        if (size_ - position_ < count) [[unlikely]]
            readPastEnd();
        return bytes_ + position_;
    }
    template <class T>
    T take() {
        const T value = loadLittleEndian<T>(readable(sizeof(T)));
        position_ += sizeof(T);
        return value;
    }
    void skip(size_t count) {
        readable(count);
        position_ += count;
    }
};

} // namespace ravelle
