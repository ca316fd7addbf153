#include "ravelle/clsVelmoraRFile.h"

#include "platform/lang/RuntimeError.h"
#include "platform/sys/FileErrors.h"

#include <cerrno>
#include <sys/stat.h>

namespace ravelle {

clsVelmoraRFile::~clsVelmoraRFile() { CloseFile(); }

void clsVelmoraRFile::OpenFile(const std::string& fname) {
    CloseFile();
    if (fname.empty()) platform::raiseError(platform::ErrBadFileName, "No file name");
    std::FILE* file = std::fopen(fname.c_str(), "rbe");
    if (!file) platform::raiseFileError(errno, "Cannot open", fname);
    struct stat info {};
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        platform::raiseFileError(EISDIR, "Cannot open", fname);
    }
    file_ = file;
    name_ = fname;
    firstByte_ = 0; // a file opened for reading starts at its first byte
}

void clsVelmoraRFile::CloseFile() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void clsVelmoraRFile::ResetToStart() {
    requireOpen();
    seekRead(firstByte_);
}

void clsVelmoraRFile::requireOpen() const {
    if (!isOpen()) platform::raiseError(platform::ErrBadFileName, "No file is open for reading");
}

void clsVelmoraRFile::failAt(int64_t position) {
    bool ioError = std::ferror(file_) != 0;
    int systemError = errno;
    std::clearerr(file_);
    seekRead(position);
    if (ioError) platform::raiseFileError(systemError, "Cannot read", name_);
    platform::raiseError(platform::ErrInputPastEnd, "Input past end of file '" + name_ + "'");
}

void clsVelmoraRFile::takeBytes(uint8_t* bytes, size_t count) {
    requireOpen();
    int64_t start = readPosition();
    if (std::fread(bytes, 1, count, file_) != count) failAt(start);
}

std::string clsVelmoraRFile::takeZeroTerminated() {
    requireOpen();
    int64_t start = readPosition();
    std::string bytes;
    for (;;) {
        int c = std::getc(file_);
        if (c == EOF) failAt(start);
        if (c == 0) return bytes;
        bytes.push_back(static_cast<char>(c));
    }
}

// A position that cannot be told or taken is a device error: reading on
// from an unknown place would give every later value from the wrong bytes.
int64_t clsVelmoraRFile::readPosition() {
    requireOpen();
    const int64_t position = ftello(file_);
    if (position < 0) platform::raiseFileError(errno, "Cannot read", name_);
    return position;
}

void clsVelmoraRFile::seekRead(int64_t position) {
    requireOpen();
    if (fseeko(file_, position, SEEK_SET) != 0) platform::raiseFileError(errno, "Cannot read", name_);
}

} // namespace ravelle
