/*
 * Wraps POSIX descriptors for reading plain files and appending to files, and builds an existence
 * check and a block-wise search on them. Each opener checks the opened descriptor with fstat, so
 * the type test applies to the very file that was opened, and keeps device and inode so callers
 * can tell whether two names are one file. findInFile reads through an InputFile in 64 KiB blocks
 * and carries a tail from one block to the next, so a match split between two blocks is still
 * found.
 */
#include "kivkit/FileStreams.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kivkit {

namespace {

// Opening without waiting: a pipe's reader would otherwise wait for a writer.
int openPlainFileForReading(const std::string& path, struct stat& info) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // A file that is not regular is closed at once and reported as -1, the same as a failed open.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

InputFile::InputFile(const std::string& path) {
    struct stat info {};
    fd_ = openPlainFileForReading(path, info);
    if (fd_ < 0) return;
    size_ = info.st_size;
    device_ = info.st_dev;
    inode_ = info.st_ino;
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

// lseek returns the new offset, so any result other than position counts as failure.
bool InputFile::seek(int64_t position) { return position >= 0 && ::lseek(fd_, position, SEEK_SET) == position; }

ssize_t InputFile::read(void* bytes, size_t count) {
    for (;;) {
        const ssize_t got = ::read(fd_, bytes, count);
        // A read cut short by a signal is retried; any other result, including 0 at the end, goes
        // back to the caller.
        if (got >= 0 || errno != EINTR) return got;
    }
}

AppendFile::AppendFile(const std::string& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd_ < 0) return;
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        // Reset so that isOpen is false and the destructor does not close the descriptor a second
        // time.
        fd_ = -1;
        return;
    }
    device_ = info.st_dev;
    inode_ = info.st_ino;
}

AppendFile::~AppendFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool AppendFile::write(const void* bytes, size_t count) {
    const auto* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t done = ::write(fd_, next, count);
        if (done < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as failure, so the loop cannot spin without making
        // progress.
        if (done <= 0) return false;
        next += done;
        count -= size_t(done);
    }
    return true;
}

bool isReadableFile(const std::string& path) {
    struct stat info {};
    const int fd = openPlainFileForReading(path, info);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool pathExists(const std::string& path) {
    struct stat info {};
    // lstat does not follow a final link, so a link whose target is gone still counts as existing.
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace kivkit

namespace kivkit {

int64_t findInFile(const std::string& path, std::string_view needle, int64_t start) {
    if (needle.empty()) return -1;
    if (needle.size() > kMaxSearchLength) return -2;
    InputFile file(path);
    if (!file.isOpen() || !file.seek(start)) return -1;
    // The block read last, after the bytes of the one before that a match
    // may begin in.
    constexpr size_t kBlock = 64 * 1024;
    std::vector<char> window;
    window.reserve(needle.size() - 1 + kBlock);
    int64_t windowStart = start; // the file offset of window[0]
    const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());
    char block[kBlock];
    for (;;) {
        const ssize_t got = file.read(block, kBlock);
        if (got <= 0) return -1;
        window.insert(window.end(), block, block + got);
        const auto match = std::search(window.begin(), window.end(), searcher);
        if (match != window.end()) return windowStart + (match - window.begin());
        // Only needle.size() - 1 bytes can begin a match that ends in the next block; with a
        // 4-byte needle and a first block of 65,536 bytes read from 0, 3 bytes stay and
        // windowStart becomes 65,533.
        const size_t keep = std::min(window.size(), needle.size() - 1);
        windowStart += int64_t(window.size() - keep);
        window.erase(window.begin(), window.end() - std::ptrdiff_t(keep));
    }
}

} // namespace kivkit
