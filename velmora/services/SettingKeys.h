#pragma once
#include <string_view>

// Every per-user setting the program reads or writes, by application,
// section and key. All values are texts.
namespace vl {

struct SettingKey {
    std::string_view app;
    std::string_view section;
    std::string_view key;
};

// The program's full path, written at every start; nothing reads it.
inline constexpr SettingKey kExePathSetting{"Velmora2.2", "EXE", "Exe-path"};
// "True" or "False" (default "True"): whether the splash window shows.
inline constexpr SettingKey kSplashSetting{"Velmora2", "Splash", "Value"};
// "TRUE" once the first run has happened.
inline constexpr SettingKey kFirstTimeSetting{"Velmora2", "First Time", "v1"};
// "ENG" or "NL" (default "ENG").
inline constexpr SettingKey kLanguageSetting{"Velmora", "Options", "Language"};
// The 1-based MIDI output device as decimal text (default 1).
inline constexpr SettingKey kMidiOutSelectedSetting{"Velmora", "MIDI", "OutSelected"};

// The recent files sit under keys "1" to "4" of this section, newest first.
inline constexpr std::string_view kRecentFilesApp = "Velmora2";
inline constexpr std::string_view kRecentFilesSection = "RecentFiles";

} // namespace vl
