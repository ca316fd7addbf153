#pragma once
#include <array>
#include <string>

#include "velmora/services/ChangeEvent.h"

// The paths of the four documents opened or saved most recently, newest
// first, kept in the settings. Windows rebuild their recent-file menu entries
// when the list raises its change event.
namespace vl {

class clsRecentFilesList {
public:
    static constexpr int kCount = 4;

    // Reads the stored entries.
    clsRecentFilesList();

    // Puts `path` at the top, unless the list holds it already: then nothing
    // changes, no event is raised and nothing is stored. Paths compare
    // exactly, since two names that differ in case are two files.
    void RecentFilesAdd(const std::string& path);
    // Removes the entry equal to `path`; later entries move up and the last
    // place empties. Raises the change event and stores the list, also when
    // nothing was removed.
    void RemoveItem(const std::string& path);
    // Entry 1 (newest) to 4; entry 0 is always the empty text. Any other
    // number raises "subscript out of range".
    std::string RecentFilesItem(int i) const;

    // Raised after each change, before the list is stored.
    ChangeEvent<>& OnChange() { return changeEvent_; }

private:
    void RaiseAndStore();

    std::array<std::string, kCount + 1> entries_; // [0] stays empty
    // Entries by their position 0 to kCount; callers check the range.
    std::string& entry(int i) { return entries_[static_cast<size_t>(i)]; }
    const std::string& entry(int i) const { return entries_[static_cast<size_t>(i)]; }
    ChangeEvent<> changeEvent_;
};

// The caption of a recent-file menu entry: the path with each '&' doubled,
// so that it shows as itself instead of marking a shortcut letter.
std::string RecentFileCaption(const std::string& path);

// The program's one recent-files list, created on first use from the settings.
clsRecentFilesList& gclsRecentFilesList();

} // namespace vl
