/*
 * Writes a chunk stream into an AtomicFileWriter. Bytes from putBytes collect in pending_ and go
 * to the file in blocks of about 64 KiB. patchBytes fills in a length either in the file or in
 * pending_, split at the bytes already flushed. A failing call on the file is recorded through
 * onFile and streamBroken, which keep only the first failure. CloseFile commits only when no
 * failure was recorded and no chunk is open; otherwise, and in the destructor, the save is
 * discarded.
 */
#include "ravelle/clsVelmoraWFile.h"

#include "platform/lang/RuntimeError.h"

#include <algorithm>
#include <cstring>

namespace ravelle {
namespace {

// Bytes are handed to the file in blocks; chunk lengths still unflushed are
// filled in memory, older ones in the file itself.
constexpr size_t kFlushThreshold = 64 * 1024;

} // namespace

clsVelmoraWFile::clsVelmoraWFile() : ChunkEncodingWriter(kMaxOpenChunks) {}

clsVelmoraWFile::~clsVelmoraWFile() { discard(); }

void clsVelmoraWFile::OpenFile(const std::string& fname) {
    // If committing the previous save raises, the error leaves OpenFile before the new file is
    // opened.
    CloseFile();
    file_.open(fname);
    // Each save starts with no open chunks, no pending bytes and no recorded failure.
    forgetOpenChunks();
    pending_.clear();
    failedNumber_ = 0;
    failedDescription_.clear();
}

void clsVelmoraWFile::CloseFile() {
    if (!isOpen()) return;
    try {
        // A failure recorded earlier stops the commit even if the caller caught it when it was
        // raised.
        if (failedNumber_ != 0) platform::raiseError(failedNumber_, "The file was not saved: " + failedDescription_);
        if (chunkDepth() > 0)
            platform::raiseError(platform::ErrInvalidCall,
                                 "The file was not saved: " + std::to_string(chunkDepth()) + " chunk(s) still open");
        flushPending();
        file_.commit();
        forgetOpenChunks();
    } catch (...) {
        // Any error discards the save, so the old file stays in place, and the error is rethrown.
        discard();
        throw;
    }
}

void clsVelmoraWFile::discard() {
    file_.discard();
    pending_.clear();
    forgetOpenChunks();
}

template <class Call>
void clsVelmoraWFile::onFile(Call call) {
    try {
        call();
    } catch (const platform::RuntimeError& error) {
        streamBroken(error.number(), error.description());
        throw;
    }
}

void clsVelmoraWFile::streamBroken(int number, const std::string& description) {
    // Keeps only the first failure, which is the one CloseFile reports.
    if (failedNumber_ != 0) return;
    failedNumber_ = number;
    failedDescription_ = description;
}

void clsVelmoraWFile::requireOpen() const {
    if (!isOpen()) platform::raiseError(platform::ErrBadFileName, "No file is open for writing");
}

void clsVelmoraWFile::EndChunk() {
    requireOpen();
    ChunkEncodingWriter::EndChunk();
}

void clsVelmoraWFile::writeString(const std::string& text) {
    requireOpen();
    onFile([&] { ChunkEncodingWriter::writeString(text); });
}

void clsVelmoraWFile::putBytes(const uint8_t* bytes, size_t count) {
    requireOpen();
    pending_.insert(pending_.end(), bytes, bytes + count);
    if (pending_.size() >= kFlushThreshold) flushPending();
}

void clsVelmoraWFile::flushPending() {
    onFile([&] { file_.write(pending_.data(), pending_.size()); });
    // If the write raises, pending_ is not cleared and the failure is already recorded.
    pending_.clear();
}

void clsVelmoraWFile::patchBytes(int64_t position, const uint8_t* bytes, size_t count) {
    requireOpen();
    const int64_t flushed = file_.size();
    // With 100 bytes flushed, position 98 and count 4, inFile is 2: two bytes go into the file at
    // 98, and the other two into pending_[0] and pending_[1].
    size_t inFile = position < flushed ? std::min(count, static_cast<size_t>(flushed - position)) : 0;
    if (inFile > 0) onFile([&] { file_.writeAt(position, bytes, inFile); });
    if (inFile < count)
        std::memcpy(pending_.data() + (position + static_cast<int64_t>(inFile) - flushed), bytes + inFile,
                    count - inFile);
}

} // namespace ravelle
