#pragma once
#include "velmora/editor/DocumentLimits.h"

#include "ravelle/ChunkEncoding.h"
#include "ravelle/ChunkStream.h"

#include <cstdint>
#include <string>

namespace vl {

// Reads a document's chunks through a stream while keeping count of the
// bytes taken, so that nothing is read past the end of the chunk it belongs
// to and no count read from the file claims more items than the bytes left
// in its chunk can hold. Every refusal is the invalid-file-format error.
// The stream's own errors (a file that ends early) pass on.
//
// Bytes the program wrote itself a moment ago (a copy of the document to
// put back) may be read without the limits of what a document may hold:
// the counts are still held to the bytes, but no value to its range.
class ChunkBudget final : public ravelle::ChunkReader {
public:
    enum class Limits { Checked, NotChecked };

    explicit ChunkBudget(ravelle::ChunkReader& stream, Limits limits = Limits::Checked)
        : stream_(stream), decoding_(dynamic_cast<ravelle::ChunkDecodingReader*>(&stream)),
          checksLimits_(limits == Limits::Checked) {}

    bool checksLimits() const { return checksLimits_; }

    // Steps over a chunk header as GoIntoChunk does, keeping its length;
    // `name` says in messages which chunk it is.
    void enterChunk(const std::string& name);
    // Refuses a chunk that holds bytes its fields did not take.
    void leaveChunk();
    int64_t bytesLeft() const { return end_ - taken_; }

    // A count that is within min..max and whose items, each at least
    // bytesPerItem long, fit in what is left of the chunk.
    int32_t readCount(const char* what, int32_t min, int32_t max, int32_t bytesPerItem);
    int32_t readLongIn(const char* what, int32_t min, int32_t max) {
        const int32_t value = readLong();
        if (checksLimits_) doclimits::checkRange(what, value, min, max);
        return value;
    }

    void ResetToStart() override;
    void GoIntoChunk() override { enterChunk("chunk"); }
    int16_t PeekChunkType() override { return stream_.PeekChunkType(); }
    std::string readString() override;
    int16_t readInt() override;
    // Every edit's check reads a whole document's longs, so a stream that
    // decodes its own bytes is read without a call through the interface.
    int32_t readLong() override {
        take(4);
        return decoding_ ? decoding_->readLong() : stream_.readLong();
    }
    bool readBool() override;
    float readSingle() override;

private:
    void take(int64_t count) {
        if (count > bytesLeft()) [[unlikely]]
            refusePastChunkEnd();
        taken_ += count;
    }
    [[noreturn]] void refusePastChunkEnd() const;

    ravelle::ChunkReader& stream_;
    ravelle::ChunkDecodingReader* decoding_;
    std::string chunk_ = "document";
    int64_t taken_ = 0;
    int64_t end_ = INT64_MAX; // outside every chunk: the stream's own end holds
    bool checksLimits_;
};

} // namespace vl
