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
    std::array<uint8_t, sizeof(T)> bytes{};
    storeLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

void ChunkEncodingWriter::streamBroken(int, const std::string&) {}

void ChunkEncodingWriter::refuseDeeperChunk() {
    std::string description = "Too many nested chunks";
    streamBroken(platform::ErrSubscriptOutOfRange, description);
    platform::raiseError(platform::ErrSubscriptOutOfRange, description);
}

void ChunkEncodingWriter::refuseClosingNoChunk() {
    platform::raiseError(platform::ErrSubscriptOutOfRange, "No chunk is open");
}

void ChunkEncodingWriter::refuseLongChunk() {
    streamBroken(platform::ErrOverflow, "Chunk too long");
    platform::raiseError(platform::ErrOverflow, "Chunk too long");
}

void ChunkEncodingWriter::BeginChunk(int16_t type) {
    writeInt(type);
    chunkOpened(writePosition());
    writeLong(0);
}

void ChunkEncodingWriter::EndChunk() {
    const ClosingChunk closing = closingChunk(writePosition());
    auto bytes = littleEndianBytes(closing.length);
    patchBytes(closing.lengthField, bytes.data(), bytes.size());
    chunkClosed();
}

void ChunkEncodingWriter::writeString(const std::string& text) {
    constexpr size_t kShortText = 64;
    if (text.size() < kShortText && storedAsItIs(text)) {
        uint8_t bytes[kShortText];
        std::memcpy(bytes, text.data(), text.size());
        bytes[text.size()] = 0;
        putBytes(bytes, text.size() + 1);
        return;
    }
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

size_t ChunkDecodingReader::textLength() {
    if (position_ >= size_) readPastEnd();
    const uint8_t* start = bytes_ + position_;
    const auto* zero = static_cast<const uint8_t*>(std::memchr(start, 0, size_ - position_));
    if (!zero) readPastEnd();
    return static_cast<size_t>(zero - start);
}

// Texts of plain ASCII, as nearly all are, come back without conversion.
std::string ChunkDecodingReader::readString() {
    const size_t length = textLength();
    std::string bytes(reinterpret_cast<const char*>(bytes_ + position_), length);
    position_ += length + 1;
    return storedAsItIs(bytes) ? bytes : platform::fromCodePage(bytes);
}

// Most texts of a document are empty (a chord's lyrics), so an empty one is
// stepped over without a search.
size_t ChunkDecodingReader::skipString() {
    if (position_ < size_ && bytes_[position_] == 0) {
        ++position_;
        return 0;
    }
    const size_t length = textLength();
    position_ += length + 1;
    return length;
}

} // namespace ravelle
