#include "velmora/editor/ChunkBudget.h"

#include "velmora/editor/DocumentLimits.h"

namespace vl {

namespace {

// The bytes a text took in the stream: one per character (UTF-8 lead byte)
// and the zero byte that ends it.
int64_t streamBytesOf(const std::string& text) {
    int64_t characters = 0;
    for (const char byte : text)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++characters;
    return characters + 1;
}

} // namespace

void ChunkBudget::ResetToStart() {
    stream_.ResetToStart();
    taken_ = 0;
    end_ = INT64_MAX;
    chunk_ = "document";
}

void ChunkBudget::enterChunk(const std::string& name) {
    readInt(); // the type, which the caller has peeked
    const int32_t length = readLong();
    if (length < 0 || length > bytesLeft())
        doclimits::refuse("The " + name + " chunk claims " + std::to_string(length) + " bytes");
    chunk_ = name;
    end_ = taken_ + length;
}

void ChunkBudget::leaveChunk() {
    if (bytesLeft() != 0)
        doclimits::refuse("The " + chunk_ + " chunk holds " + std::to_string(bytesLeft()) +
                          " bytes more than its fields");
    end_ = INT64_MAX;
    chunk_ = "document";
}

void ChunkBudget::refusePastChunkEnd() const {
    doclimits::refuse("A field runs past the end of the " + chunk_ + " chunk");
}

int32_t ChunkBudget::readCount(const char* what, int32_t min, int32_t max, int32_t bytesPerItem) {
    const int32_t count = readLongIn(what, min, max);
    if (count < 0 || int64_t(count) * bytesPerItem > bytesLeft())
        doclimits::refuse(std::string(what) + " " + std::to_string(count) + " is more than the " + chunk_ +
                          " chunk holds");
    return count;
}

std::string ChunkBudget::readString() {
    std::string text = stream_.readString();
    take(streamBytesOf(text));
    return text;
}

int16_t ChunkBudget::readInt() {
    take(2);
    return stream_.readInt();
}

bool ChunkBudget::readBool() {
    take(1);
    return stream_.readBool();
}

float ChunkBudget::readSingle() {
    take(4);
    return stream_.readSingle();
}

} // namespace vl
