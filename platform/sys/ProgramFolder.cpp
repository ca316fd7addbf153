/*
 * Finds where the program and its data live, and where per-user settings go. The program folder is
 * the executable's folder, read from /proc/self/exe and cached, or the working directory when that
 * link cannot be read. A test override held under a mutex wins while it is not empty. joinPath
 * turns backslashes into slashes, so stored Windows-style paths join under the program folder.
 */
#include "platform/sys/ProgramFolder.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace platform {

namespace {

std::mutex overrideMutex;
std::string& overrideFolder() {
    static std::string folder;
    return folder;
}

std::string executableFolder() {
    const std::string exe = executablePath();
    if (exe.empty()) return std::filesystem::current_path().string();
    return std::filesystem::path(exe).parent_path().string();
}

std::string normalised(std::string_view part) {
    std::string out(part);
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    return out;
}

} // namespace

std::string executablePath() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

std::string programFolder() {
    {
        std::lock_guard lock(overrideMutex);
        if (!overrideFolder().empty()) return overrideFolder();
    }
    // Computed once, on the first call made without an override; later calls reuse it even if the
    // working directory changes.
    static const std::string folder = executableFolder();
    return folder;
}

void setProgramFolderOverride(const std::string& folder) {
    std::lock_guard lock(overrideMutex);
    overrideFolder() = folder;
}

std::string joinPath(std::string_view folder, std::string_view name) {
    std::string a = normalised(folder);
    std::string b = normalised(name);
    while (!a.empty() && a.back() == '/' && a.size() > 1) a.pop_back();
    while (!b.empty() && b.front() == '/') b.erase(b.begin());
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a.back() == '/' ? a + b : a + "/" + b;
}

std::string dataPath(std::initializer_list<std::string_view> parts) {
    std::string path = programFolder();
    for (std::string_view part : parts) path = joinPath(path, part);
    return path;
}

std::string configFolder() {
    std::string base;
    // XDG_CONFIG_HOME counts only when it is an absolute path. Otherwise HOME/.config is used, and
    // /tmp when HOME is unset or empty.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = joinPath(home, ".config");
    } else {
        base = "/tmp";
    }
    const std::string folder = joinPath(base, "velmora");
    std::error_code ec;
    // A failure to create the folder is ignored; the path is returned anyway.
    std::filesystem::create_directories(folder, ec);
    return folder;
}

} // namespace platform
