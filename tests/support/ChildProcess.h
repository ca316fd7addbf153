#pragma once
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs in a forked child process what a test cannot do in its own: die in
// the middle of a save, or save onto a disk that is full.
namespace testsupport {

// The child's exit code, or its signal number plus 128 when it was killed.
inline int runInChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

namespace detail {

inline bool writeText(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return written;
}

// A mount namespace of this process's own, in which a small tmpfs covers
// folder; nothing of it is seen outside.
inline bool mountSmallFileSystem(const std::string& folder, const std::string& size) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    writeText("/proc/self/setgroups", "deny");
    if (!writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
        return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
}

} // namespace detail

inline constexpr int kNoSmallFileSystem = 250;

// Runs body in a child on a tmpfs of the given size mounted over folder
// (which must exist) for that child only. Answers body's result, or nothing
// when the system lets no process make a mount namespace of its own.
inline std::optional<int> onSmallFileSystem(const std::string& folder, const std::string& size,
                                            const std::function<int()>& body) {
    const int result =
        runInChild([&] { return detail::mountSmallFileSystem(folder, size) ? body() : kNoSmallFileSystem; });
    if (result == kNoSmallFileSystem) return std::nullopt;
    return result;
}

} // namespace testsupport
