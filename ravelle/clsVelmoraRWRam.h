#pragma once
#include "ravelle/ChunkEncoding.h"
#include "ravelle/StreamMemory.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ravelle {

// A chunk stream in a growable byte buffer, written and read through one
// shared position: an undo snapshot. The buffer starts as 101 zero bytes and
// only grows; bytes never written read as zero, and reading beyond the buffer
// raises the subscript-out-of-range error.
//
// A whole document goes through it at every edit, so its values are written
// and read inline, without a call through the stream interfaces, when the
// caller holds the stream itself. A new snapshot can start with room for the
// size of the last one and in the memory of one that its history dropped.
class clsVelmoraRWRam : public ChunkEncodingWriter, public ChunkDecodingReader {
public:
    static constexpr int32_t kMaxOpenChunks = 10000;
    static constexpr int32_t kInitialSize = 101;
    static constexpr int32_t kSpareBytes = 100;

    using Storage = StreamMemory;

    clsVelmoraRWRam();
    // A stream with room from the start for about expectedBytes (the size of
    // the last snapshot, say), in spare's memory: the storage of a snapshot
    // the history no longer keeps (TakeStorage). It reads and writes exactly
    // as a new stream does.
    explicit clsVelmoraRWRam(size_t expectedBytes, Storage spare = {});

    // Hands the stream's memory on and leaves it as a new stream.
    Storage TakeStorage();

    void ResetToStart() final { position_ = 0; }

    // The chunk header goes in through writeInt and writeLong, each asking
    // for room as the growth rule says; when there is room for both, neither
    // would grow the buffer, and both go in at once.
    void BeginChunk(int16_t type) final {
        if (!fitsWithoutGrowing(kChunkHeaderBytes)) {
            ChunkEncodingWriter::BeginChunk(type);
            return;
        }
        uint8_t* at = data() + position_;
        storeLittleEndian(type, at);
        position_ += sizeof type;
        chunkOpened(static_cast<int64_t>(position_));
        storeLittleEndian(int32_t{0}, at + sizeof type);
        position_ += sizeof(int32_t);
    }
    void EndChunk() final {
        const ClosingChunk closing = closingChunk(static_cast<int64_t>(position_));
        storeLittleEndian(closing.length, data() + closing.lengthField);
        chunkClosed();
    }
    void writeString(const std::string& text) final {
        if (!storedAsItIs(text)) {
            ChunkEncodingWriter::writeString(text);
            return;
        }
        const size_t count = text.size() + 1; // with its zero byte
        if (!fitsWithoutGrowing(count)) makeRoomFor(count);
        std::memcpy(data() + position_, text.c_str(), count);
        position_ += count;
    }
    [[gnu::always_inline]] void writeInt(int16_t value) final { putValue(value); }
    [[gnu::always_inline]] void writeLong(int32_t value) final { putValue(value); }
    [[gnu::always_inline]] void writeBool(bool value) final { putValue(value ? kTrueByte : uint8_t{0}); }
    [[gnu::always_inline]] void writeSingle(float value) final { putValue(std::bit_cast<uint32_t>(value)); }

    int32_t position() const { return static_cast<int32_t>(position_); }
    // A copy of the buffer as readers see it now, the spare zero bytes at
    // its end included, for checks. Each call makes it afresh, in one place.
    const std::vector<uint8_t>& buffer() const;
    // The same bytes where they are, valid until the stream is next written.
    std::span<const uint8_t> view() const { return {data(), size_}; }

protected:
    void putBytes(const uint8_t* bytes, size_t count) override;
    int64_t writePosition() const override { return static_cast<int64_t>(position_); }
    void patchBytes(int64_t position, const uint8_t* bytes, size_t count) override;
    [[noreturn]] void readPastEnd() override;

private:
    uint8_t* data() const { return memory_.data(); }
    // Writing count bytes keeps the buffer when at least two bytes of it
    // would remain beyond them.
    bool fitsWithoutGrowing(size_t count) const { return position_ + count + 1 < size_; }
    // Inlined wherever it is called, whatever the compiler's estimate of the
    // cost: a document's values go in one after the other at every edit.
    template <class T>
    [[gnu::always_inline]] void putValue(T value) {
        if (fitsWithoutGrowing(sizeof(T))) [[likely]] {
            storeLittleEndian(value, data() + position_);
            position_ += sizeof(T);
            return;
        }
        uint8_t bytes[sizeof(T)];
        storeLittleEndian(value, bytes);
        putBytes(bytes, sizeof bytes);
    }
    void makeRoomFor(size_t count);
    void startEmpty();

    // The first size_ bytes of the memory are the buffer (size_ and the
    // position are the reader's, shared by writing); the bytes from size_ up
    // to cleared_ are zero.
    StreamMemory memory_;
    size_t cleared_ = 0;
    mutable std::vector<uint8_t> copy_;
};

} // namespace ravelle
