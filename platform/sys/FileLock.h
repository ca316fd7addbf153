#pragma once
#include <string>

namespace platform {

// Holds an exclusive lock on a lock file for as long as it lives, so that
// one read-change-write of a shared file at a time runs, in this process or
// any other. The lock file is made when missing and stays: removing it would
// let two writers lock two different files. Raises the file error when the
// lock file cannot be made or opened.
class FileLock {
public:
    explicit FileLock(const std::string& lockPath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace platform
