/*
 * Implements the shared procedures: a process-wide document counter, path helpers that accept
 * either separator, and hand-off of errors and status texts to their injectable services. It also
 * holds a stat-based file test and settings access that turns a thrown store failure into a
 * translated message box instead of an error.
 */
#include "velmora/services/ModuleProcedures.h"

#include "platform/lang/MessageService.h"
#include "platform/lang/RuntimeError.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Settings.h"
#include "velmora/services/ErrorWindow.h"
#include "velmora/services/SettingKeys.h"
#include "velmora/services/StatusText.h"
#include "velmora/services/clsLanguageChange.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace vl {

namespace {

int32_t g_nextFormID = 0;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Both the text and the title go through Translate, so in Dutch the box reads "Kan niet schrijven
// naar het register." under the title "Fout".
void reportStoreFailure(const std::string& englishText) {
    platform::msgBox(Translate(englishText), platform::MbOk, Translate("Error"));
}

} // namespace

int32_t GetNextFormID() {
    // The check comes before the post-increment, which would overflow once the counter holds
    // INT32_MAX.
    if (g_nextFormID == INT32_MAX) platform::raiseError(platform::ErrOverflow);
    return g_nextFormID++;
}

std::string AddBackslash(std::string_view path) {
    if (path.empty() || isSeparator(path.back())) return std::string(path);
    // "C:\Scores" gives "C:\Scores\", while "a/b\c" holds a '/' and gets "a/b\c/".
    const bool usesBackslash = path.find('\\') != std::string_view::npos && path.find('/') == std::string_view::npos;
    return std::string(path) + (usesBackslash ? '\\' : '/');
}

std::string StripTrailingChar(std::string_view text, char character) {
    if (!text.empty() && text.back() == character) text.remove_suffix(1);
    return std::string(text);
}

std::string GetFileNameFromPath(std::string_view path) {
    // Either separator counts, so "dir\sub/x.vel" gives "x.vel", and a path with neither comes
    // back whole.
    const size_t last = path.find_last_of("/\\");
    return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

void ShowError(const std::string& /*message*/, int16_t number) { errorWindowService().ShowErrorWindow(number); }

void ShowFatalError(const std::string& message, int16_t number) {
    ShowError(message, number);
    // std::_Exit ends the process without running atexit handlers or static destructors.
    std::_Exit(EXIT_FAILURE);
}

void SetStatusText(const std::string& text) { statusTextService().SetStatusText(text); }

bool FileExists(std::string_view path) {
    const std::string p(path);
    struct stat st {};
    // The empty test comes first, so stat never sees an empty name. stat follows symbolic links,
    // so a link to a readable regular file counts as a file.
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), R_OK) == 0;
}

void SaveSettingSafe(std::string_view app, std::string_view section, std::string_view key, std::string_view value) {
    try {
        platform::saveSetting(app, section, key, value);
    } catch (const platform::RuntimeError&) {
        reportStoreFailure("Can't save to registry.");
    }
}

std::string GetSettingSafe(std::string_view app, std::string_view section, std::string_view key,
                           std::string_view defaultValue) {
    try {
        // The default comes back only when the read succeeds and the key is absent; a thrown
        // RuntimeError gives the message and the empty text instead.
        return platform::getSettingChecked(app, section, key, defaultValue);
    } catch (const platform::RuntimeError&) {
        reportStoreFailure("Can't read from registry.");
        return {};
    }
}

void SaveProgramPath() {
    const std::string path = platform::executablePath();
    if (path.empty()) return;
    try {
        platform::saveSetting(kExePathSetting.app, kExePathSetting.section, kExePathSetting.key, path);
    } catch (const platform::RuntimeError&) {
        // Nothing reads this setting; a start-up is not worth failing for it.
    }
}

} // namespace vl
