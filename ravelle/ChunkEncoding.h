#pragma once
#include "ravelle/ChunkStream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The encoding shared by the file and memory streams: values become bytes
// here, and the streams only move bytes. Keeping it in one place is what makes
// a file and a memory snapshot of one document byte-for-byte identical.
namespace ravelle {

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

private:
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
