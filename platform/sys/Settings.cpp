#include "platform/sys/Settings.h"

#include "platform/lang/RuntimeError.h"
#include "platform/sys/AtomicFile.h"
#include "platform/sys/FileLock.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramFolder.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace platform {

namespace {

bool isSafeFileChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
        c == '-' || c == '.';
}

void requireNames(std::string_view app, std::string_view section, std::string_view key) {
    if (app.empty() || !IniFile::isValidSectionName(section) || !IniFile::isValidKeyName(key))
        raiseError(ErrInvalidCall);
}

[[noreturn]] void raiseStoreError(int number, const std::string& path) {
    raiseError(number, RuntimeError::standardDescription(number) + ": " + path);
}

// Only a missing file reads as an empty store. Anything else that is not a
// readable regular file is a broken store; a FIFO is never opened, so a read
// cannot hang on it.
IniFile loadSettingsChecked(std::string_view app) {
    const std::string path = settingsFilePath(app);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        raiseStoreError(errno == ENOTDIR ? ErrPathNotFound : ErrPermissionDenied, path);
    }
    if (!S_ISREG(st.st_mode)) raiseStoreError(ErrPermissionDenied, path);
    const auto text = readWholeFile(path);
    if (!text) raiseStoreError(ErrPermissionDenied, path);
    return IniFile::parse(*text);
}

// A store that cannot be read reads as empty.
IniFile loadSettings(std::string_view app) {
    try {
        return loadSettingsChecked(app);
    } catch (const RuntimeError&) {
        return {};
    }
}

} // namespace

std::string settingsLockPath() { return joinPath(configFolder(), "settings.lock"); }

std::string settingsFilePath(std::string_view app) {
    std::string name;
    for (size_t i = 0; i < app.size(); ++i) {
        const char c = app[i];
        if (isSafeFileChar(c) && !(i == 0 && c == '.')) {
            name += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            name += hex;
        }
    }
    return joinPath(configFolder(), name + ".ini");
}

std::string getSetting(std::string_view app, std::string_view section, std::string_view key,
                       std::string_view defaultValue) {
    if (app.empty()) return std::string(defaultValue);
    return loadSettings(app).value(section, key).value_or(std::string(defaultValue));
}

std::string getSettingChecked(std::string_view app, std::string_view section, std::string_view key,
                              std::string_view defaultValue) {
    if (app.empty()) return std::string(defaultValue);
    return loadSettingsChecked(app).value(section, key).value_or(std::string(defaultValue));
}

void saveSetting(std::string_view app, std::string_view section, std::string_view key, std::string_view value) {
    requireNames(app, section, key);
    // Read, change and write as one step: another writer (another program
    // or window) would otherwise save over this change or lose its own.
    FileLock lock(settingsLockPath());
    // A store that cannot be read is not replaced by one holding only this
    // key: that would drop every other setting of the application.
    IniFile file = loadSettingsChecked(app);
    file.set(section, key, value);
    writeFileAtomically(settingsFilePath(app), file.format());
}

void deleteSetting(std::string_view app, std::string_view section, std::string_view key) {
    if (app.empty()) raiseError(ErrInvalidCall);
    FileLock lock(settingsLockPath());
    const std::string path = settingsFilePath(app);
    if (section.empty()) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return;
    }
    IniFile file = loadSettings(app);
    const bool changed = key.empty() ? file.removeSection(section) : file.removeKey(section, key);
    if (changed) writeFileAtomically(path, file.format());
}

} // namespace platform
