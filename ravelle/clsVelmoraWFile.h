#pragma once
#include "ravelle/ChunkEncoding.h"

#include "platform/sys/AtomicFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ravelle {

// Writes a chunk stream into a file without ever destroying the file it
// replaces (an atomic save: see AtomicFileWriter). A save that failed on the
// way, that is abandoned (the object released without CloseFile) or that is
// closed with chunks still open leaves the old file as it was.
class clsVelmoraWFile : public ChunkEncodingWriter {
public:
    static constexpr int32_t kMaxOpenChunks = 100;

    clsVelmoraWFile();
    ~clsVelmoraWFile() override;
    clsVelmoraWFile(const clsVelmoraWFile&) = delete;
    clsVelmoraWFile& operator=(const clsVelmoraWFile&) = delete;

    // Commits a file still open, then starts a new save to fname.
    void OpenFile(const std::string& fname);
    // Puts every byte written in place of fname; raises the error, keeping
    // the old file, when the save failed on the way or cannot complete.
    // With chunks still open the document is not whole: it raises the
    // invalid-call error and keeps the old file.
    void CloseFile();

    // Without an open file this is the bad-file error like every other
    // member, not the missing-chunk error.
    void EndChunk() override;
    // A text the code page cannot hold fails the whole save: the document
    // would lack that text and could not be read back, so CloseFile must
    // not put it in place of the old file.
    void writeString(const std::string& text) override;

    bool isOpen() const { return file_.isOpen(); }

protected:
    void putBytes(const uint8_t* bytes, size_t count) override;
    int64_t writePosition() const override { return file_.size() + static_cast<int64_t>(pending_.size()); }
    void patchBytes(int64_t position, const uint8_t* bytes, size_t count) override;
    void streamBroken(int number, const std::string& description) override;

private:
    void requireOpen() const;
    void flushPending();
    void discard();
    // Runs a call on the file; a failure also fails the whole save.
    template <class Call>
    void onFile(Call call);

    platform::AtomicFileWriter file_;
    std::vector<uint8_t> pending_; // written bytes not yet handed to the file
    int failedNumber_ = 0; // first failure of this save, if any
    std::string failedDescription_;
};

} // namespace ravelle
