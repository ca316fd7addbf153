#include "ravelle/clsVelmoraWFile.h"

#include "ravelle/FileErrors.h"

#include "platform/lang/RuntimeError.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace ravelle {
namespace {

// Bytes are handed to the file in blocks; chunk lengths still unflushed are
// filled in memory, older ones in the file itself.
constexpr size_t kFlushThreshold = 64 * 1024;
constexpr int kMaxNameAttempts = 100;
// Enough of the target's name to recognise a left-over temporary file; the
// whole name could push the temporary name past the file system's limit and
// make a file with a long name impossible to save.
constexpr size_t kTargetNameInTemporary = 100;

std::string temporaryNameBeside(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path path(target);
    std::string name = "." + path.filename().string().substr(0, kTargetNameInTemporary) + "." +
        std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
    return (path.parent_path() / name).string();
}

// A link is saved through: the file it names is replaced, the link stays.
std::string fileBehindLinks(const std::string& fname) {
    std::error_code error;
    if (!std::filesystem::is_symlink(fname, error)) return fname;
    std::filesystem::path target = std::filesystem::canonical(fname, error);
    return error ? fname : target.string();
}

void syncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return; // the rename has happened; a folder sync is only extra safety
    fsync(fd);
    close(fd);
}

bool writeAll(int fd, const uint8_t* bytes, size_t count, int64_t offset, bool positioned) {
    while (count > 0) {
        ssize_t done = positioned ? pwrite(fd, bytes, count, offset) : write(fd, bytes, count);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += done;
        count -= static_cast<size_t>(done);
        offset += done;
    }
    return true;
}

} // namespace

clsVelmoraWFile::clsVelmoraWFile() : ChunkEncodingWriter(kMaxOpenChunks) {}

clsVelmoraWFile::~clsVelmoraWFile() { discard(); }

void clsVelmoraWFile::OpenFile(const std::string& fname) {
    CloseFile();
    if (fname.empty()) platform::raiseError(platform::ErrBadFileName, "No file name");
    target_ = fileBehindLinks(fname);
    struct stat existing {};
    bool exists = stat(target_.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) raiseFileError(errno, "Cannot save", fname);
    if (exists && S_ISDIR(existing.st_mode)) raiseFileError(EISDIR, "Cannot save", fname);
    // Replacing a file goes through its folder, so ask the file itself
    // whether it may be written, as opening it for writing would.
    if (exists && access(target_.c_str(), W_OK) != 0) raiseFileError(errno, "Cannot save", fname);
    createTemporaryFile();
    if (exists) fchmod(fd_, existing.st_mode & 07777);
    forgetOpenChunks();
    pending_.clear();
    flushedBytes_ = 0;
    failedNumber_ = 0;
    failedDescription_.clear();
}

void clsVelmoraWFile::createTemporaryFile() {
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        std::string name = temporaryNameBeside(target_);
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            temporary_ = name;
            return;
        }
        if (errno == EEXIST) continue;
        if (errno == ENOENT)
            platform::raiseError(platform::ErrPathNotFound, "Cannot save '" + target_ + "': no such folder");
        raiseFileError(errno, "Cannot save", target_);
    }
    raiseFileError(EEXIST, "Cannot save", target_);
}

void clsVelmoraWFile::CloseFile() {
    if (!isOpen()) return;
    try {
        if (failedNumber_ != 0) platform::raiseError(failedNumber_, "The file was not saved: " + failedDescription_);
        commit();
    } catch (...) {
        discard();
        throw;
    }
}

void clsVelmoraWFile::commit() {
    flushPending();
    if (fsync(fd_) != 0) failWithSystemError(errno, "Cannot save");
    int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) failWithSystemError(errno, "Cannot save");
    if (rename(temporary_.c_str(), target_.c_str()) != 0) failWithSystemError(errno, "Cannot save");
    temporary_.clear();
    forgetOpenChunks();
    syncFolderOf(target_);
}

void clsVelmoraWFile::discard() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
    pending_.clear();
    forgetOpenChunks();
}

void clsVelmoraWFile::failWithSystemError(int systemError, const std::string& what) {
    try {
        raiseFileError(systemError, what, target_);
    } catch (const platform::RuntimeError& error) {
        streamBroken(error.number(), error.description());
        throw;
    }
}

void clsVelmoraWFile::streamBroken(int number, const std::string& description) {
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
    try {
        ChunkEncodingWriter::writeString(text);
    } catch (const platform::RuntimeError& error) {
        streamBroken(error.number(), error.description());
        throw;
    }
}

void clsVelmoraWFile::putBytes(const uint8_t* bytes, size_t count) {
    requireOpen();
    pending_.insert(pending_.end(), bytes, bytes + count);
    if (pending_.size() >= kFlushThreshold) flushPending();
}

void clsVelmoraWFile::flushPending() {
    if (!writeAll(fd_, pending_.data(), pending_.size(), 0, false)) failWithSystemError(errno, "Cannot write");
    flushedBytes_ += static_cast<int64_t>(pending_.size());
    pending_.clear();
}

void clsVelmoraWFile::patchBytes(int64_t position, const uint8_t* bytes, size_t count) {
    requireOpen();
    size_t inFile = position < flushedBytes_ ? std::min(count, static_cast<size_t>(flushedBytes_ - position)) : 0;
    if (inFile > 0 && !writeAll(fd_, bytes, inFile, position, true)) failWithSystemError(errno, "Cannot write");
    if (inFile < count)
        std::memcpy(pending_.data() + (position + static_cast<int64_t>(inFile) - flushedBytes_), bytes + inFile,
                    count - inFile);
}

} // namespace ravelle
