#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

// The byte files of the utility objects. A file to read must be a plain
// file (a folder, a pipe or a device is refused without waiting on it); a
// file to append to is made when missing. Both close themselves.
namespace kivkit {

class InputFile {
public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // False for a negative position; a position beyond the end is allowed.
    bool seek(int64_t position);
    // Up to count bytes; 0 at the end, -1 on a read error.
    ssize_t read(void* bytes, size_t count);
    int64_t size() const { return size_; }
    // Device and inode, to tell whether two names are one file.
    dev_t device() const { return device_; }
    ino_t inode() const { return inode_; }

private:
    int fd_ = -1;
    int64_t size_ = 0;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

class AppendFile {
public:
    explicit AppendFile(const std::string& path);
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // False unless every byte was written.
    bool write(const void* bytes, size_t count);
    dev_t device() const { return device_; }
    ino_t inode() const { return inode_; }

private:
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// The longest byte string findInFile looks for.
inline constexpr size_t kMaxSearchLength = 1'024;

// The offset of the first occurrence of needle in the file at or after
// start: -1 when there is none, the needle is empty, the file cannot be read
// or start is negative; -2 for a needle longer than kMaxSearchLength.
int64_t findInFile(const std::string& path, std::string_view needle, int64_t start);

// True when path names a plain file that may be opened for reading.
bool isReadableFile(const std::string& path);
// True when something (a file, a folder, a link) has that name.
bool pathExists(const std::string& path);

} // namespace kivkit
