#pragma once
#include <string>

namespace ravelle {

// Error numbers of file failures that have no name in the language layer.
enum FileErrorNumber : int {
    ErrDeviceIo = 57,
    ErrDiskFull = 61,
    ErrPathFileAccess = 75,
};

// Raises the run-time error that matches a failed system call on a file:
// missing file or folder, refused access, full disk, or a general I/O error.
[[noreturn]] void raiseFileError(int systemError, const std::string& what, const std::string& path);

} // namespace ravelle
