/*
 * Takes an exclusive flock on a lock file and holds it until the object dies, making the file when
 * it is missing.
 */
#include "platform/sys/FileLock.h"

#include "platform/sys/FileErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FileLock::FileLock(const std::string& lockPath) {
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) raiseFileError(errno, "Cannot lock", lockPath);
    // flock waits until the lock is free; a signal during the wait only restarts it.
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        // errno is kept first because close may overwrite it.
        const int error = errno;
        ::close(fd_);
        raiseFileError(error, "Cannot lock", lockPath);
    }
}

FileLock::~FileLock() { ::close(fd_); } // closing the file releases the lock

} // namespace platform
