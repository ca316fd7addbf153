#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Free procedures shared by the whole program: the document-number counter,
// path and text helpers, the smallest and largest of a list, the error
// window, the status text, the file-exists test and guarded settings access.
// None of them needs a window toolkit; the status bar and the error window
// are reached through the services of StatusText.h and ErrorWindow.h.
namespace vl {

// 0 for the first call, then 1, 2, ...; numbers are never reused.
int32_t GetNextFormID();

// Paths may use '/' or, as stored by older versions, '\' as separators.
// A path that ends in either separator comes back unchanged, the empty path
// too; any other gets a separator: '\' when it holds '\' and no '/', else '/'.
std::string AddBackslash(std::string_view path);
// The text without its last character when that character is `character`.
std::string StripTrailingChar(std::string_view text, char character);
// The part after the last separator; the empty text when the path ends in one.
std::string GetFileNameFromPath(std::string_view path);

// The smallest (largest) element, walking from first to last and replacing
// the value so far only by a strictly smaller (larger) one, so ties keep the
// earlier element. Nothing for an empty list.
template <class T>
std::optional<T> GetArrayMin(std::span<const T> list) {
    if (list.empty()) return std::nullopt;
    T best = list.front();
    for (const T& value : list.subspan(1)) {
        if (value < best) best = value;
    }
    return best;
}
template <class T>
std::optional<T> GetArrayMax(std::span<const T> list) {
    if (list.empty()) return std::nullopt;
    T best = list.front();
    for (const T& value : list.subspan(1)) {
        if (value > best) best = value;
    }
    return best;
}
template <class T>
std::optional<T> GetArrayMin(std::initializer_list<T> list) {
    return GetArrayMin(std::span<const T>(list.begin(), list.size()));
}
template <class T>
std::optional<T> GetArrayMax(std::initializer_list<T> list) {
    return GetArrayMax(std::span<const T>(list.begin(), list.size()));
}

// Shows the error window for `number` and returns when the user closes it.
// The message is not shown: the window shows the page that explains the
// number.
void ShowError(const std::string& message, int16_t number);
// As ShowError, then ends the program at once, without closing windows.
[[noreturn]] void ShowFatalError(const std::string& message, int16_t number);

// Puts the text into the main frame's status bar.
void SetStatusText(const std::string& text);

// True for an existing regular file that may be read. A folder, a device or
// a FIFO is no file; nothing is opened, so the test never blocks.
bool FileExists(std::string_view path);

// Writes a setting. When the store fails, shows the translated "Can't save
// to registry." titled "Error" and returns normally.
void SaveSettingSafe(std::string_view app, std::string_view section, std::string_view key, std::string_view value);
// The stored value, or `defaultValue` when the key does not exist. When the
// store cannot be read, shows the translated "Can't read from registry."
// titled "Error" and answers the empty text.
std::string GetSettingSafe(std::string_view app, std::string_view section, std::string_view key,
                           std::string_view defaultValue = {});

// Stores the running program's real path (a plain write that nothing reads;
// a failure is ignored).
void SaveProgramPath();

} // namespace vl
