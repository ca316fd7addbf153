#pragma once
#include <string>
#include <string_view>

// Per-user settings by application, section and key, kept as one INI file
// per application in the configuration folder (<app>.ini). Every change is
// written at once and atomically, and no change is lost to another writer
// at the same moment.
namespace platform {

// The stored text, or defaultValue when there is none.
std::string getSetting(std::string_view app, std::string_view section, std::string_view key,
                       std::string_view defaultValue = {});
// As getSetting, but a store that exists and cannot be read (a settings file
// that is a folder or unreadable, a configuration folder that is a file)
// raises 76 (path not found) or 70 (permission denied) instead of reading as
// empty. A missing file or key is no failure: it gives defaultValue.
std::string getSettingChecked(std::string_view app, std::string_view section, std::string_view key,
                              std::string_view defaultValue = {});
// Raises 5 (invalid call) for an empty or malformed name, and 76 or 70 when
// the store cannot be read or written; the stored settings are then unchanged.
void saveSetting(std::string_view app, std::string_view section, std::string_view key, std::string_view value);
// Without a key the whole section goes, without a section the whole
// application. Deleting what is not there is no error.
void deleteSetting(std::string_view app, std::string_view section = {}, std::string_view key = {});

// The lock file that one change of settings or of the key store at a time
// holds, in this process or any other.
std::string settingsLockPath();

// The file that holds an application's settings. The name is made safe as
// a file name: anything but letters, digits, ' ', '_', '-' and '.' (and a
// leading '.') is written as %XX, so a name can never leave the folder.
std::string settingsFilePath(std::string_view app);

} // namespace platform
