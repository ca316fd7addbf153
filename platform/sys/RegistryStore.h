#pragma once
#include "platform/sys/FileLock.h"
#include "platform/sys/IniFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The per-user key store that stands in for the system registry: a tree of
// keys separated by '\', each with a default value (name "") and named text
// values. Key names match without regard to ASCII case. It is kept in
// registry.reg in the configuration folder; save() writes it atomically.
// Callers that change it hold lockForChange() while they load, change and
// save, so that no other writer comes between and loses a change.
namespace platform {

inline constexpr const char* kClassesRoot = "HKEY_CLASSES_ROOT";

class RegistryStore {
public:
    static std::string filePath();
    static RegistryStore load(); // empty when there is no file yet
    void save() const;
    // The lock that changes of settings and of the key store hold.
    [[nodiscard]] static FileLock lockForChange();

    bool keyExists(std::string_view key) const;
    std::optional<std::string> value(std::string_view key, std::string_view name = {}) const;
    // Creates the key and its parents; raises 5 for a malformed name.
    void createKey(std::string_view key);
    void setValue(std::string_view key, std::string_view name, std::string_view value);
    bool deleteValue(std::string_view key, std::string_view name = {});
    // Removes the key with all its subkeys.
    bool deleteKey(std::string_view key);
    std::vector<std::string> subkeys(std::string_view key) const;

private:
    IniFile file_;
};

} // namespace platform
