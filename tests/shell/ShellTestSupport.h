#pragma once
#include "platform/sys/Settings.h"
#include "tests/support/IsolatedConfig.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace shelltest {

// Makes the settings store of `app` unreadable and unwritable: its file
// becomes a folder.
inline void breakSettingsStore(std::string_view app) {
    std::filesystem::remove(platform::settingsFilePath(app));
    std::filesystem::create_directories(platform::settingsFilePath(app) + "/blocked");
}

inline void repairSettingsStore(std::string_view app) { std::filesystem::remove_all(platform::settingsFilePath(app)); }

} // namespace shelltest
