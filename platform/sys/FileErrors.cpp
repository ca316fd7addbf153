/*
 * Turns a failed system call's errno into one of the program's run-time error numbers and raises
 * it, with the system's own text at the end of the message.
 */
#include "platform/sys/FileErrors.h"

#include "platform/lang/RuntimeError.h"

#include <cerrno>
#include <cstring>

namespace platform {

// Several causes share one number: a link loop or an overlong name counts as a missing path, a
// read-only file system as refused access, and a quota or file size limit as a full disk.
int fileErrorNumber(int systemError) {
    switch (systemError) {
    case ENOENT: return ErrFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return ErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return ErrPermissionDenied;
    case EISDIR: return ErrPathFileAccess;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrDiskFull;
    default: return ErrDeviceIo;
    }
}

void raiseFileError(int systemError, const std::string& what, const std::string& path) {
    raiseError(fileErrorNumber(systemError), what + " '" + path + "': " + std::strerror(systemError));
}

} // namespace platform
