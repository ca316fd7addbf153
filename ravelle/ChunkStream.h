#pragma once
#include <cstdint>
#include <string>

// The chunk stream: the byte encoding of documents and undo snapshots. A flat
// run of little-endian values grouped into typed chunks whose 32-bit lengths
// are filled in when the chunk closes. The document writer and reader (and
// every free shape) talk to these two interfaces only, so the same code
// writes to a file or to memory and reads from either.
//
// Text is UTF-8 here and one Windows-1252 byte per character in the stream,
// followed by a zero byte. A text reads back exactly as it was written; one
// the stream cannot carry (a character outside the code page, or the zero
// character) is refused with the overflow error before any byte is written.
namespace ravelle {

class ChunkWriter {
public:
    virtual void BeginChunk(int16_t type) = 0;
    virtual void EndChunk() = 0;
    virtual void writeString(const std::string& text) = 0;
    virtual void writeInt(int16_t value) = 0;
    virtual void writeLong(int32_t value) = 0;
    virtual void writeBool(bool value) = 0;
    virtual void writeSingle(float value) = 0;

protected:
    virtual ~ChunkWriter() = default; // used through, never owned through
};

class ChunkReader {
public:
    virtual void ResetToStart() = 0;
    virtual void GoIntoChunk() = 0;
    virtual int16_t PeekChunkType() = 0;
    virtual std::string readString() = 0;
    virtual int16_t readInt() = 0;
    virtual int32_t readLong() = 0;
    // True only for the byte 0xFF; every other byte reads as false.
    virtual bool readBool() = 0;
    virtual float readSingle() = 0;

protected:
    virtual ~ChunkReader() = default;
};

} // namespace ravelle
