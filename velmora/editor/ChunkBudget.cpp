/*
 * Reads a document's values while holding each one to its chunk's end. Over a decoding stream, the
 * place reached is the pointer at_ into the stream's bytes. The stream itself is moved there only
 * around reads that go through it, and again in the destructor. Over any other stream, taken_
 * counts the bytes, and every value goes through the stream. end_ is counted from origin_, and
 * limit_ caches the nearer of that end and the end of the bytes.
 */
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

template <class Stream>
BasicChunkBudget<Stream>::~BasicChunkBudget() {
    if constexpr (kDecodes) stream_.seekRead(at_ - bytes_);
}

template <class Stream>
void BasicChunkBudget<Stream>::startAtStreamPosition() {
    if constexpr (kDecodes) {
        const std::span<const uint8_t> bytes = stream_.readableBytes();
        bytes_ = bytes.data();
        bytesEnd_ = bytes.data() + bytes.size();
        origin_ = stream_.readPosition();
        at_ = bytes_ + origin_;
        chunkEndMoved();
    }
}

template <class Stream>
void BasicChunkBudget<Stream>::chunkEndMoved() {
    if constexpr (kDecodes) {
        // For example, with origin 10, 100 bytes and end_ 30, room is 90 and limit_ is bytes_ +
        // 40. With end_ at INT64_MAX, limit_ is the end of the bytes.
        const int64_t room = bytesEnd_ - (bytes_ + origin_);
        limit_ = end_ >= room ? bytesEnd_ : bytes_ + origin_ + end_;
    }
}

template <class Stream>
template <class Read>
auto BasicChunkBudget<Stream>::throughStream(Read read) {
    if constexpr (kDecodes) {
        // Seeking first puts the stream's own errors at the true place, and reading its position
        // back afterwards carries on from where the read left it.
        stream_.seekRead(at_ - bytes_);
        auto result = read();
        at_ = bytes_ + stream_.readPosition();
        return result;
    } else {
        return read();
    }
}

template <class Stream>
void BasicChunkBudget<Stream>::pastLimit(int64_t count) {
    take(count);
    // Fewer bytes than the value needs are left in the stream: reading it
    // there raises the stream's own error.
    if constexpr (kDecodes) stream_.seekRead(at_ - bytes_);
    stream_.readLong();
    // Should the stream's read return after all, this refusal still keeps the function from
    // returning.
    refusePastChunkEnd();
}

template <class Stream>
void BasicChunkBudget<Stream>::ResetToStart() {
    stream_.ResetToStart();
    // Returns to the state outside any chunk, counting from the stream's start again.
    taken_ = 0;
    end_ = INT64_MAX;
    chunk_ = "document";
    startAtStreamPosition();
}

template <class Stream>
void BasicChunkBudget<Stream>::enterChunk(const std::string& name) {
    readInt(); // the type, which the caller has peeked
    const int32_t length = readLong();
    // The claimed length must fit in what the enclosing bound leaves. For example, a chunk
    // claiming 120 bytes where 100 are left is refused before it becomes the end.
    if (length < 0 || length > bytesLeft())
        doclimits::refuse("The " + name + " chunk claims " + std::to_string(length) + " bytes");
    chunk_ = name;
    end_ = taken() + length;
    chunkEndMoved();
}

template <class Stream>
void BasicChunkBudget<Stream>::leaveChunk() {
    if (bytesLeft() != 0)
        doclimits::refuse("The " + chunk_ + " chunk holds " + std::to_string(bytesLeft()) +
                          " bytes more than its fields");
    // The end goes back to INT64_MAX rather than to an outer chunk's end.
    end_ = INT64_MAX;
    chunk_ = "document";
    chunkEndMoved();
}

template <class Stream>
void BasicChunkBudget<Stream>::refusePastChunkEnd() const {
    doclimits::refuse("A field runs past the end of the " + chunk_ + " chunk");
}

template <class Stream>
void BasicChunkBudget<Stream>::refuseCount(const char* what, int32_t count) const {
    doclimits::refuse(std::string(what) + " " + std::to_string(count) + " is more than the " + chunk_ + " chunk holds");
}

template <class Stream>
int16_t BasicChunkBudget<Stream>::PeekChunkType() {
    return throughStream([&] { return stream_.PeekChunkType(); });
}

// Over a stream that decodes bytes in memory, a text's length is known
// once it is read; its bytes are then checked against the chunk's end.
template <class Stream>
std::string BasicChunkBudget<Stream>::readString() {
    if constexpr (kDecodes) {
        std::string text = throughStream([&] { return stream_.readString(); });
        // Over decoded bytes a text's length is known only after reading it, so an overrun shows
        // here as a negative bytesLeft.
        if (bytesLeft() < 0) refusePastChunkEnd();
        return text;
    } else {
        std::string text = stream_.readString();
        // The bytes are counted after the read, and take refuses them if they pass the chunk's
        // end.
        take(streamBytesOf(text));
        return text;
    }
}

template <class Stream>
void BasicChunkBudget<Stream>::skipTextSlowly() {
    if constexpr (kDecodes) {
        throughStream([&] { return stream_.skipString(); });
        if (bytesLeft() < 0) refusePastChunkEnd();
    } else {
        readString();
    }
}

template <class Stream>
int16_t BasicChunkBudget<Stream>::readInt() {
    // Fixed-size values are charged before the read: 2 bytes for an int, 1 for a bool and 4 for a
    // single.
    take(2);
    return throughStream([&] { return stream_.readInt(); });
}

template <class Stream>
bool BasicChunkBudget<Stream>::readBool() {
    take(1);
    return throughStream([&] { return stream_.readBool(); });
}

template <class Stream>
float BasicChunkBudget<Stream>::readSingle() {
    take(4);
    return throughStream([&] { return stream_.readSingle(); });
}

// These two instantiations match the extern declarations in the header, so the definitions in this
// file serve both stream kinds.
template class BasicChunkBudget<ravelle::ChunkReader>;
template class BasicChunkBudget<ravelle::ChunkDecodingReader>;

} // namespace vl
