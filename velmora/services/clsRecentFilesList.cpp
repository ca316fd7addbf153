/*
 * Holds the recent-file paths in slots 1 to kCount. The slots are read from the settings at
 * construction and, after each change, written back in full right after the change event is
 * raised.
 */
#include "velmora/services/clsRecentFilesList.h"

#include "platform/lang/RuntimeError.h"
#include "velmora/services/ModuleProcedures.h"
#include "velmora/services/SettingKeys.h"

namespace vl {

namespace {

// Slot i is stored under its number as text, e.g. slot 3 under "3".
std::string keyOf(int i) { return std::to_string(i); }

} // namespace

clsRecentFilesList::clsRecentFilesList() {
    for (int i = 1; i <= kCount; ++i) entry(i) = GetSettingSafe(kRecentFilesApp, kRecentFilesSection, keyOf(i), "");
}

void clsRecentFilesList::RecentFilesAdd(const std::string& path) {
    for (int i = 1; i <= kCount; ++i) {
        // A path already in the list returns here, so it keeps its place and no event fires.
        if (entry(i) == path) return;
    }
    // Shifting from the bottom up copies each slot before it is overwritten: [a,b,c,d] plus e
    // gives [e,a,b,c].
    for (int i = kCount; i > 1; --i) entry(i) = entry(i - 1);
    entry(1) = path;
    RaiseAndStore();
}

void clsRecentFilesList::RemoveItem(const std::string& path) {
    // After a removal the entry that moved into place i is not tested again.
    for (int i = 1; i <= kCount; ++i) {
        if (entry(i) != path) continue;
        for (int j = i + 1; j <= kCount; ++j) entry(j - 1) = entry(j);
        entry(kCount).clear();
    }
    RaiseAndStore();
}

std::string clsRecentFilesList::RecentFilesItem(int i) const {
    if (i < 0 || i > kCount) platform::raiseError(platform::ErrSubscriptOutOfRange);
    return entry(i);
}

void clsRecentFilesList::RaiseAndStore() {
    changeEvent_.Raise();
    for (int i = 1; i <= kCount; ++i) SaveSettingSafe(kRecentFilesApp, kRecentFilesSection, keyOf(i), entry(i));
}

std::string RecentFileCaption(const std::string& path) {
    std::string caption;
    caption.reserve(path.size());
    for (char c : path) {
        caption += c;
        if (c == '&') caption += '&';
    }
    return caption;
}

clsRecentFilesList& gclsRecentFilesList() {
    static clsRecentFilesList list;
    return list;
}

} // namespace vl
