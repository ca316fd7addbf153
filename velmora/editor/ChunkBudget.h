#pragma once
#include "velmora/editor/DocumentLimits.h"

#include "ravelle/ChunkEncoding.h"
#include "ravelle/ChunkStream.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace vl {

// Reads a document's chunks through a stream while keeping count of the
// bytes taken, so that nothing is read past the end of the chunk it belongs
// to and no count read from the file claims more items than the bytes left
// in its chunk can hold. Every refusal is the invalid-file-format error.
// The stream's own errors (a file that ends early) pass on.
//
// Every edit's check reads a whole document. Over a stream that decodes
// bytes in memory (the memory stream, a file read whole at open) the budget
// reads the longs, nearly all a document holds, from those bytes itself:
// one comparison with the nearer of the chunk's end and the stream's, and
// no call. Everything else it reads through the stream, which it first
// takes to the place reached, so the stream's own errors stay its own.
//
// Bytes the program wrote itself a moment ago (a copy of the document to
// put back) may be read without the limits of what a document may hold:
// the counts are still held to the bytes, but no value to its range.
enum class ChunkLimits { Checked, NotChecked };

template <class Stream>
class BasicChunkBudget final : public ravelle::ChunkReader {
public:
    using Limits = ChunkLimits;

    explicit BasicChunkBudget(Stream& stream, Limits limits = Limits::Checked)
        : stream_(stream), checksLimits_(limits == Limits::Checked) {
        startAtStreamPosition();
    }
    // Leaves the stream where reading got to, as reading through it would.
    ~BasicChunkBudget() override;
    BasicChunkBudget(const BasicChunkBudget&) = delete;
    BasicChunkBudget& operator=(const BasicChunkBudget&) = delete;

    bool checksLimits() const { return checksLimits_; }

    // Steps over a chunk header as GoIntoChunk does, keeping its length;
    // `name` says in messages which chunk it is.
    void enterChunk(const std::string& name);
    // Refuses a chunk that holds bytes its fields did not take.
    void leaveChunk();
    int64_t bytesLeft() const { return end_ - taken(); }

    // A count that is within min..max and whose items, each at least
    // bytesPerItem long, fit in what is left of the chunk.
    [[gnu::always_inline]] int32_t readCount(const char* what, int32_t min, int32_t max, int32_t bytesPerItem) {
        const int32_t count = readLongIn(what, min, max);
        // Read without the limits a count may be negative, refused as well.
        if (count < 0 || int64_t(count) * bytesPerItem > bytesLeft()) [[unlikely]]
            refuseCount(what, count);
        return count;
    }
    [[gnu::always_inline]] int32_t readLongIn(const char* what, int32_t min, int32_t max) {
        const int32_t value = readLong();
        if (checksLimits_) doclimits::checkRange(what, value, min, max);
        return value;
    }
    // Moves past a text, checked as readString checks it, without making
    // it. Most texts of a document are a chord's empty lyrics: one zero byte.
    void skipString() {
        if constexpr (kDecodes) {
            if (at_ < limit_ && *at_ == 0) {
                ++at_;
                return;
            }
        }
        skipTextSlowly();
    }

    void ResetToStart() override;
    void GoIntoChunk() override { enterChunk("chunk"); }
    int16_t PeekChunkType() override;
    std::string readString() override;
    int16_t readInt() override;
    [[gnu::always_inline]] int32_t readLong() override {
        if constexpr (kDecodes) {
            if (limit_ - at_ < 4) [[unlikely]]
                pastLimit(4);
            const int32_t value = ravelle::loadLittleEndian<int32_t>(at_);
            at_ += 4;
            return value;
        } else {
            take(4);
            return stream_.readLong();
        }
    }
    bool readBool() override;
    float readSingle() override;

private:
    static constexpr bool kDecodes = std::is_base_of_v<ravelle::ChunkDecodingReader, Stream>;

    // The bytes taken since the start.
    int64_t taken() const {
        if constexpr (kDecodes)
            return (at_ - bytes_) - origin_;
        else
            return taken_;
    }
    // Before a value of count bytes is read through the stream.
    void take(int64_t count) {
        if (count > bytesLeft()) [[unlikely]]
            refusePastChunkEnd();
        if constexpr (!kDecodes) taken_ += count;
    }
    // Runs a read through the stream from the place reached, and goes on
    // from where it left the stream.
    template <class Read>
    auto throughStream(Read read);
    // Raises what reading count bytes at the place reached raises: the
    // refusal past the chunk's end, else the stream's own error.
    [[noreturn]] void pastLimit(int64_t count);
    void skipTextSlowly();
    void startAtStreamPosition();
    void chunkEndMoved();
    [[noreturn]] void refusePastChunkEnd() const;
    [[noreturn]] void refuseCount(const char* what, int32_t count) const;

    Stream& stream_;
    std::string chunk_ = "document";
    int64_t end_ = INT64_MAX; // outside every chunk: the stream's own end holds
    int64_t taken_ = 0;
    bool checksLimits_;
    // Over a stream that decodes bytes in memory: its bytes, the stream
    // position of the start, the place reached, and the nearer of the
    // chunk's end and the end of the bytes.
    const uint8_t* bytes_ = nullptr;
    const uint8_t* bytesEnd_ = nullptr;
    int64_t origin_ = 0;
    const uint8_t* at_ = nullptr;
    const uint8_t* limit_ = nullptr;
};

// Over any stream, through its interface.
using ChunkBudget = BasicChunkBudget<ravelle::ChunkReader>;
// Over a stream that decodes bytes in memory.
using DecodingChunkBudget = BasicChunkBudget<ravelle::ChunkDecodingReader>;

extern template class BasicChunkBudget<ravelle::ChunkReader>;
extern template class BasicChunkBudget<ravelle::ChunkDecodingReader>;

} // namespace vl
