#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Saving a file without ever destroying the one it replaces: the bytes go to
// a temporary file in the target's folder, which is synced, closed and then
// renamed over the target. Documents, settings and the key store all save
// this way.
namespace platform {

// One save in progress. The temporary file has no name while it is written
// where the file system allows it; else it is named after the target, and a
// later save of the same target removes what a killed save left behind.
// Every failure raises the file error of its cause (61 for a full disk) and
// leaves the target as it was; a save that failed once cannot be committed.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter(); // an uncommitted save is discarded
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Starts a save to path, discarding any save still open. A link is saved
    // through: the file it names is replaced and the link stays. Raises 52
    // for an empty name, 75 for a target that is not a plain file, 76 for a
    // missing folder, 70 when the target may not be written.
    void open(const std::string& path);
    bool isOpen() const { return fd_ >= 0; }

    // Appends at the end.
    void write(const void* bytes, std::size_t count);
    // Overwrites bytes written earlier.
    void writeAt(std::int64_t offset, const void* bytes, std::size_t count);
    std::int64_t size() const { return size_; }

    // Puts every byte written in place of the target; the writer then holds
    // no save.
    void commit();
    // Forgets the save; the target stays as it was.
    void discard();

    // The file being replaced (links resolved).
    const std::string& target() const { return target_; }

private:
    void createTemporaryFile();
    std::string nameTemporaryFile();
    [[noreturn]] void fail(int systemError, const std::string& what);

    int fd_ = -1;
    std::string target_;
    std::string temporary_; // its name, once it has one
    std::int64_t size_ = 0;
    int failedError_ = 0; // the system error of the first failure
};

// A whole file at once, as AtomicFileWriter saves it.
void writeFileAtomically(const std::string& path, std::string_view bytes);
// The whole file, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

} // namespace platform
