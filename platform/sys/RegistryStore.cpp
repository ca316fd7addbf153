/*
 * Keeps registry keys in registry.reg in the config folder, as IniFile sections named by the key
 * path; each value is an entry, and the unnamed default value is stored as "@". Every key is
 * normalised before use. load and save read and replace the whole file. Callers hold
 * lockForChange, the same lock the settings use, around a load, a change and a save.
 */
#include "platform/sys/RegistryStore.h"

#include "platform/lang/RuntimeError.h"
#include "platform/sys/AtomicFile.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Settings.h"

namespace platform {

namespace {

// The default value is stored under a name no real value can have.
constexpr const char* kDefaultName = "@";

// Example: "/Soft//App\" becomes "Soft\App": slashes turn into backslashes, leading and repeated
// separators drop, and trailing ones are cut.
std::string normalisedKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '/') c = '\\';
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

// Only the write paths validate a key; reads and deletes look up the normalised name as it is. A
// key that normalises to empty fails here.
std::string requireKey(std::string_view key) {
    std::string k = normalisedKey(key);
    if (!IniFile::isValidSectionName(k)) raiseError(ErrInvalidCall, "Invalid registry key: " + std::string(key));
    return k;
}

std::string storedName(std::string_view name) { return name.empty() ? kDefaultName : std::string(name); }

// True when candidate lies anywhere under key, ignoring ASCII case. "A\B\C" is below "a\b", but
// "a\bc" is not, because the character after key must be a backslash.
bool isBelow(std::string_view candidate, std::string_view key) {
    if (candidate.size() <= key.size() + 1 || candidate[key.size()] != '\\') return false;
    for (size_t i = 0; i < key.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
        if (lower(candidate[i]) != lower(key[i])) return false;
    }
    return true;
}

} // namespace

std::string RegistryStore::filePath() { return joinPath(configFolder(), "registry.reg"); }

RegistryStore RegistryStore::load() {
    RegistryStore store;
    // A missing or unreadable file loads as an empty registry.
    store.file_ = IniFile::parse(readWholeFile(filePath()).value_or(std::string()));
    return store;
}

void RegistryStore::save() const { writeFileAtomically(filePath(), file_.format()); }

FileLock RegistryStore::lockForChange() { return FileLock(settingsLockPath()); }

bool RegistryStore::keyExists(std::string_view key) const { return file_.hasSection(normalisedKey(key)); }

std::optional<std::string> RegistryStore::value(std::string_view key, std::string_view name) const {
    return file_.value(normalisedKey(key), storedName(name));
}

void RegistryStore::createKey(std::string_view key) {
    const std::string k = requireKey(key);
    // Every ancestor is made as well: "A\B\C" adds "A", then "A\B", then "A\B\C", so subkeys finds
    // each level.
    for (size_t pos = k.find('\\'); pos != std::string::npos; pos = k.find('\\', pos + 1))
        file_.addSection(k.substr(0, pos));
    file_.addSection(k);
}

void RegistryStore::setValue(std::string_view key, std::string_view name, std::string_view value) {
    // "@" is refused as a name so that it cannot clash with the stored default value.
    if (!name.empty() && (!IniFile::isValidKeyName(name) || name == kDefaultName))
        raiseError(ErrInvalidCall, "Invalid registry value name: " + std::string(name));
    createKey(key);
    file_.set(normalisedKey(key), storedName(name), value);
}

bool RegistryStore::deleteValue(std::string_view key, std::string_view name) {
    return file_.removeKey(normalisedKey(key), storedName(name));
}

bool RegistryStore::deleteKey(std::string_view key) {
    const std::string k = normalisedKey(key);
    // An empty key would be the root and is not deleted.
    if (k.empty()) return false;
    bool removed = file_.removeSection(k);
    // sections() returns a copy, so removing sections does not disturb this loop. removed stays
    // true once anything has gone.
    for (const auto& section : file_.sections()) {
        if (isBelow(section, k)) removed = file_.removeSection(section) || removed;
    }
    return removed;
}

std::vector<std::string> RegistryStore::subkeys(std::string_view key) const {
    const std::string k = normalisedKey(key);
    std::vector<std::string> names;
    for (const auto& section : file_.sections()) {
        // Only direct children count. Example: under "A", "A\B" yields "B", but "A\B\C" is
        // skipped.
        if (isBelow(section, k) && section.find('\\', k.size() + 1) == std::string::npos)
            names.push_back(section.substr(k.size() + 1));
    }
    return names;
}

} // namespace platform
