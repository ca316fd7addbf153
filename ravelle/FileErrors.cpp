/*
 * Maps the errno of a failed file call to a run-time error number and raises it with the action,
 * the quoted path and the system text.
 */
#include "ravelle/FileErrors.h"

#include "platform/lang/RuntimeError.h"

#include <cerrno>
#include <cstring>

namespace ravelle {
namespace {

int errorNumberFor(int systemError) {
    switch (systemError) {
    case ENOENT: return platform::ErrFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return platform::ErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return platform::ErrPermissionDenied;
    case EISDIR: return ErrPathFileAccess;
    case ENOSPC:
    case EDQUOT: return ErrDiskFull;
    // Any errno not named above gets the general device I/O error.
    default: return ErrDeviceIo;
    }
}

} // namespace

void raiseFileError(int systemError, const std::string& what, const std::string& path) {
    platform::raiseError(errorNumberFor(systemError), what + " '" + path + "': " + std::strerror(systemError));
}

} // namespace ravelle
