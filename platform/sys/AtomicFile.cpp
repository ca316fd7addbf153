#include "platform/sys/AtomicFile.h"

#include "platform/lang/RuntimeError.h"
#include "platform/sys/FileErrors.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kMaxLinkHops = 40;
constexpr int kMaxNameAttempts = 100;
// Enough of the target's name to tell whose temporary file it is; the whole
// name could push the temporary name past the file system's limit.
constexpr std::size_t kTargetNameInTemporary = 100;
constexpr const char* kTemporarySuffix = ".tmp";

std::string folderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

std::string nameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// ".<start of the target's name>.": what every temporary file of the target
// starts with; "<pid>-<number>.tmp" follows.
std::string temporaryPrefix(const std::string& target) {
    return "." + nameOf(target).substr(0, kTargetNameInTemporary) + ".";
}

std::string temporaryNameFor(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const std::string name =
        temporaryPrefix(target) + std::to_string(getpid()) + "-" + std::to_string(counter++) + kTemporarySuffix;
    return (std::filesystem::path(folderOf(target)) / name).string();
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process that made a temporary file of ours, or 0 when the name is not
// one of ours.
pid_t ownerOfTemporary(std::string_view name, std::string_view prefix) {
    const std::string_view suffix = kTemporarySuffix;
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) return 0;
    const std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const std::size_t dash = middle.find('-');
    if (dash == std::string_view::npos || !allDigits(middle.substr(0, dash)) || !allDigits(middle.substr(dash + 1)) ||
        dash > 9)
        return 0;
    return static_cast<pid_t>(std::stol(std::string(middle.substr(0, dash))));
}

bool isRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// A save killed on the way leaves its temporary file beside the target; the
// next save of that target removes it. Files of a save still running (in
// this process or another) stay.
void removeLeftovers(const std::string& target) {
    const std::string prefix = temporaryPrefix(target);
    std::error_code error;
    for (std::filesystem::directory_iterator it(folderOf(target), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        const pid_t owner = ownerOfTemporary(name, prefix);
        if (owner <= 0 || owner == getpid() || isRunning(owner)) continue;
        std::error_code ignored;
        if (it->is_regular_file(ignored)) std::filesystem::remove(it->path(), ignored);
    }
}

// A link is saved through: the file it names is replaced, the link stays.
// A link to a file not made yet names where the file goes.
std::string fileBehindLinks(const std::string& path) {
    std::filesystem::path current(path);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current.string();
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(current, error);
        if (error) return current.string();
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    raiseFileError(ELOOP, "Cannot save", path);
}

void syncFolderOf(const std::string& path) {
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return; // the rename has happened; a folder sync is only extra safety
    ::fsync(fd);
    ::close(fd);
}

} // namespace

AtomicFileWriter::~AtomicFileWriter() { discard(); }

void AtomicFileWriter::open(const std::string& path) {
    discard();
    failedError_ = 0;
    size_ = 0;
    if (path.empty()) raiseError(ErrBadFileName, "No file name");
    target_ = fileBehindLinks(path);
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) raiseFileError(errno, "Cannot save", path);
    if (exists && S_ISDIR(existing.st_mode)) raiseFileError(EISDIR, "Cannot save", path);
    if (exists && !S_ISREG(existing.st_mode))
        raiseError(ErrPathFileAccess, "Cannot save '" + path + "': not a plain file");
    // Replacing a file goes through its folder, so ask the file itself
    // whether it may be written, as opening it for writing would.
    if (exists && ::access(target_.c_str(), W_OK) != 0) raiseFileError(errno, "Cannot save", path);
    removeLeftovers(target_);
    createTemporaryFile();
    if (exists) ::fchmod(fd_, existing.st_mode & 07777);
}

void AtomicFileWriter::createTemporaryFile() {
    const auto failToCreate = [this](int error) {
        if (error == ENOENT) raiseError(ErrPathNotFound, "Cannot save '" + target_ + "': no such folder");
        raiseFileError(error, "Cannot save", target_);
    };
    fd_ = ::open(folderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
    // File systems without unnamed files: a named one, which the next save
    // of this target removes if this one is killed.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) failToCreate(errno);
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        const std::string name = temporaryNameFor(target_);
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temporary_ = name;
            return;
        }
        if (errno != EEXIST) failToCreate(errno);
    }
    failToCreate(EEXIST);
}

void AtomicFileWriter::fail(int systemError, const std::string& what) {
    if (failedError_ == 0) failedError_ = systemError;
    raiseFileError(systemError, what, target_);
}

void AtomicFileWriter::write(const void* bytes, std::size_t count) {
    if (!isOpen()) raiseError(ErrBadFileName, "No file is open for writing");
    if (failedError_ != 0) fail(failedError_, "Cannot write");
    const auto* next = static_cast<const char*>(bytes);
    for (std::size_t left = count; left > 0;) {
        const ssize_t done = ::write(fd_, next, left);
        if (done < 0) {
            if (errno == EINTR) continue;
            fail(errno, "Cannot write");
        }
        next += done;
        left -= static_cast<std::size_t>(done);
    }
    size_ += static_cast<std::int64_t>(count);
}

void AtomicFileWriter::writeAt(std::int64_t offset, const void* bytes, std::size_t count) {
    if (!isOpen()) raiseError(ErrBadFileName, "No file is open for writing");
    if (offset < 0 || offset + static_cast<std::int64_t>(count) > size_)
        raiseError(ErrInvalidCall, "Cannot write beyond the end of '" + target_ + "'");
    if (failedError_ != 0) fail(failedError_, "Cannot write");
    const auto* next = static_cast<const char*>(bytes);
    for (std::size_t left = count; left > 0;) {
        const ssize_t done = ::pwrite(fd_, next, left, offset);
        if (done < 0) {
            if (errno == EINTR) continue;
            fail(errno, "Cannot write");
        }
        next += done;
        offset += done;
        left -= static_cast<std::size_t>(done);
    }
}

// An unnamed file gets a name beside the target only now, for the rename
// that replaces the target in one step.
std::string AtomicFileWriter::nameTemporaryFile() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        const std::string name = temporaryNameFor(target_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return name;
        if (errno != EEXIST) fail(errno, "Cannot save");
    }
    fail(EEXIST, "Cannot save");
}

void AtomicFileWriter::commit() {
    if (!isOpen()) return;
    try {
        if (failedError_ != 0) fail(failedError_, "The file was not saved");
        if (::fsync(fd_) != 0) fail(errno, "Cannot save");
        if (temporary_.empty()) temporary_ = nameTemporaryFile();
        const int fd = fd_;
        fd_ = -1;
        // Some file systems report a failed write only here.
        if (::close(fd) != 0) fail(errno, "Cannot save");
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno, "Cannot save");
        temporary_.clear();
    } catch (...) {
        discard();
        throw;
    }
    syncFolderOf(target_);
}

void AtomicFileWriter::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFileWriter writer;
    writer.open(path);
    writer.write(bytes.data(), bytes.size());
    writer.commit();
}

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

} // namespace platform
