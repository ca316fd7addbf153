#include "ravelle/clsVelmoraRFile.h"

#include "platform/lang/RuntimeError.h"
#include "platform/sys/FileErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace ravelle {

namespace {

constexpr size_t kReadStep = 1 << 16;
constexpr off_t kLargestFile = std::numeric_limits<int32_t>::max();

[[noreturn]] void tooLarge(const std::string& fname) {
    platform::raiseError(platform::ErrOutOfMemory, "File '" + fname + "' is too large to read");
}

class OpenedFile {
public:
    explicit OpenedFile(int fd) : fd_(fd) {}
    ~OpenedFile() { close(fd_); }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The whole of a regular file; raises the file error when it cannot be read.
std::vector<uint8_t> readWhole(const OpenedFile& file, const std::string& fname) {
    struct stat info {};
    if (fstat(file.fd(), &info) != 0) platform::raiseFileError(errno, "Cannot open", fname);
    if (!S_ISREG(info.st_mode)) platform::raiseFileError(EISDIR, "Cannot open", fname);
    // No stream holds more: the memory stream and the chunk lengths stop at
    // the same size.
    if (info.st_size > kLargestFile) tooLarge(fname);
    // One byte more than the file holds, so that its end is met without
    // moving what was read.
    std::vector<uint8_t> contents(static_cast<size_t>(info.st_size) + 1);
    size_t have = 0;
    for (;;) {
        // The file may have grown since it was measured: read to its end.
        if (have == contents.size()) contents.resize(have + kReadStep);
        const ssize_t got = read(file.fd(), contents.data() + have, contents.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) platform::raiseFileError(errno, "Cannot read", fname);
        if (got == 0) break;
        have += static_cast<size_t>(got);
        if (have > static_cast<size_t>(kLargestFile)) tooLarge(fname);
    }
    contents.resize(have);
    return contents;
}

} // namespace

void clsVelmoraRFile::OpenFile(const std::string& fname) {
    CloseFile();
    if (fname.empty()) platform::raiseError(platform::ErrBadFileName, "No file name");
    const int fd = open(fname.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) platform::raiseFileError(errno, "Cannot open", fname);
    contents_ = readWhole(OpenedFile(fd), fname);
    name_ = fname;
    open_ = true;
    readFrom(contents_.data(), contents_.size());
    position_ = 0;
}

void clsVelmoraRFile::CloseFile() {
    contents_ = {};
    readFrom(nullptr, 0);
    position_ = 0;
    open_ = false;
}

void clsVelmoraRFile::ResetToStart() {
    requireOpen();
    position_ = 0;
}

void clsVelmoraRFile::requireOpen() const {
    if (!isOpen()) platform::raiseError(platform::ErrBadFileName, "No file is open for reading");
}

void clsVelmoraRFile::readPastEnd() {
    requireOpen();
    platform::raiseError(platform::ErrInputPastEnd, "Input past end of file '" + name_ + "'");
}

} // namespace ravelle
