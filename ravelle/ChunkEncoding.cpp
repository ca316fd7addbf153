#include "ravelle/ChunkEncoding.h"

#include "platform/lang/CodePage.h"
#include "platform/lang/RuntimeError.h"

#include <array>
#include <bit>
#include <limits>

namespace ravelle {
namespace {

template <class T>
std::array<uint8_t, sizeof(T)> littleEndianBytes(T value) {
    using Unsigned = std::make_unsigned_t<T>;
    auto bits = static_cast<Unsigned>(value);
    std::array<uint8_t, sizeof(T)> bytes{};
    for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    return bytes;
}

template <class T>
T fromLittleEndian(const uint8_t* bytes) {
    using Unsigned = std::make_unsigned_t<T>;
    Unsigned bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<Unsigned>(Unsigned(bytes[i]) << (8 * i));
    return static_cast<T>(bits);
}

constexpr uint8_t kTrueByte = 0xFF;
constexpr int kChunkLengthBytes = 4;

} // namespace

void ChunkEncodingWriter::streamBroken(int, const std::string&) {}

void ChunkEncodingWriter::BeginChunk(int16_t type) {
    writeInt(type);
    if (chunkDepth() >= maxOpenChunks_) {
        std::string description = "Too many nested chunks";
        streamBroken(platform::ErrSubscriptOutOfRange, description);
        platform::raiseError(platform::ErrSubscriptOutOfRange, description);
    }
    openChunks_.push_back(writePosition());
    writeLong(0);
}

void ChunkEncodingWriter::EndChunk() {
    if (openChunks_.empty()) platform::raiseError(platform::ErrSubscriptOutOfRange, "No chunk is open");
    int64_t lengthField = openChunks_.back();
    int64_t length = writePosition() - lengthField - kChunkLengthBytes;
    if (length > std::numeric_limits<int32_t>::max()) {
        streamBroken(platform::ErrOverflow, "Chunk too long");
        platform::raiseError(platform::ErrOverflow, "Chunk too long");
    }
    auto bytes = littleEndianBytes(static_cast<int32_t>(length));
    patchBytes(lengthField, bytes.data(), bytes.size());
    openChunks_.pop_back();
}

void ChunkEncodingWriter::writeString(const std::string& text) {
    // A zero byte ends a text in the stream: a text holding one would read
    // back cut short, and every later value from the wrong place.
    if (text.find('\0') != std::string::npos)
        platform::raiseError(platform::ErrOverflow, "A text holding a zero character cannot be stored");
    // Converted in full first, so an unrepresentable character stops the call
    // before any byte of the text reaches the stream.
    std::string bytes = platform::toCodePage(text);
    bytes.push_back('\0');
    putBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void ChunkEncodingWriter::writeInt(int16_t value) {
    auto bytes = littleEndianBytes(value);
    putBytes(bytes.data(), bytes.size());
}

void ChunkEncodingWriter::writeLong(int32_t value) {
    auto bytes = littleEndianBytes(value);
    putBytes(bytes.data(), bytes.size());
}

void ChunkEncodingWriter::writeBool(bool value) {
    uint8_t byte = value ? kTrueByte : 0;
    putBytes(&byte, 1);
}

void ChunkEncodingWriter::writeSingle(float value) {
    auto bytes = littleEndianBytes(std::bit_cast<uint32_t>(value));
    putBytes(bytes.data(), bytes.size());
}

void ChunkDecodingReader::GoIntoChunk() {
    uint8_t header[2 + kChunkLengthBytes];
    takeBytes(header, sizeof header);
}

int16_t ChunkDecodingReader::PeekChunkType() {
    int64_t start = readPosition();
    int16_t type = readInt();
    seekRead(start);
    return type;
}

std::string ChunkDecodingReader::readString() { return platform::fromCodePage(takeZeroTerminated()); }

int16_t ChunkDecodingReader::readInt() {
    uint8_t bytes[2];
    takeBytes(bytes, sizeof bytes);
    return fromLittleEndian<int16_t>(bytes);
}

int32_t ChunkDecodingReader::readLong() {
    uint8_t bytes[4];
    takeBytes(bytes, sizeof bytes);
    return fromLittleEndian<int32_t>(bytes);
}

bool ChunkDecodingReader::readBool() {
    uint8_t byte = 0;
    takeBytes(&byte, 1);
    return byte == kTrueByte;
}

float ChunkDecodingReader::readSingle() {
    uint8_t bytes[4];
    takeBytes(bytes, sizeof bytes);
    return std::bit_cast<float>(fromLittleEndian<uint32_t>(bytes));
}

} // namespace ravelle
