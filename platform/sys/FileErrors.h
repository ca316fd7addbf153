#pragma once
#include <string>

namespace platform {

// Error numbers of file failures beside those of the language layer.
enum FileErrorNumber : int {
    ErrDeviceIo = 57,
    ErrDiskFull = 61,
    ErrPathFileAccess = 75,
};

// The run-time error number of a failed system call on a file: missing file
// (53) or folder (76), refused access (70), a folder where a file belongs
// (75), a full disk (61), anything else a device error (57).
int fileErrorNumber(int systemError);

// Raises that error, described as "<what> '<path>': <system text>".
[[noreturn]] void raiseFileError(int systemError, const std::string& what, const std::string& path);

} // namespace platform
