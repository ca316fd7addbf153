#pragma once
#include "velmora/services/CaptionTables.h"
#include "velmora/services/clsRecentFilesList.h"

#include <QKeySequence>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QObject;
class QWidget;

// Menu entries named as the program's controls are: an entry's objectName is
// its control name, and an entry of a control array carries its index, so
// that captioning and tests find each entry by name and index.
namespace vl {

class frmMain;

// The property that holds the index of a control in a control array, menu
// entry or not.
inline constexpr const char* kIndexProperty = "index";

inline constexpr int kRecentFileEntries = clsRecentFilesList::kCount;

QMenu* addNamedMenu(QWidget* owner, const char* name, const QString& caption);
QAction* addNamedAction(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {});
QAction* addIndexedAction(QMenu* menu, const char* name, int index, const QString& caption);
void addNamedSeparator(QMenu* menu, const char* name);

// Most entries are designed with their English caption: these take it from
// the English caption table, so that each such text is written once. An
// entry whose design caption differs from its English one is added with
// its caption written out.
QString englishCaption(const char* name, int index = CaptionRow::kNoIndex);
QMenu* addEnglishMenu(QWidget* owner, const char* name);
QAction* addEnglishAction(QMenu* menu, const char* name, const QKeySequence& shortcut = {});
// One entry for each row of the English table named `name`, in table order,
// each checkable and the one with index `checked` checked.
void addEnglishArray(QMenu* menu, const char* name, int checked);

// Entries whose design caption is not their English one; the frame and
// every document window show them alike.
inline constexpr const char* kExitDesignCaption = "E&xit";
inline constexpr const char* kOptionsDesignCaption = "Options";

// The index of an entry of a control array; nothing for a plain entry.
std::optional<int> menuIndexOf(const QObject* entry);

// The entry `name` (with `index`, for a control array) in `menus` and their
// submenus; null when there is none.
QAction* findMenuEntry(const std::vector<QMenu*>& menus, const QString& name, std::optional<int> index = {});

// The entries of the control array `name` in `menus` and their submenus, in
// menu order.
std::vector<QAction*> menuArray(const std::vector<QMenu*>& menus, const QString& name);

// Gives the entries of `menus` and their submenus their designed shortcuts,
// or takes them away. The frame lets only the menus its menu bar shows hold
// their keys: a key held by two entries at once reaches neither.
void holdShortcuts(const std::vector<QMenu*>& menus, bool hold);

// The menus of the commands that need no document: File, View, Playback and
// Help, with their design captions. The frame shows them, and a document
// window's menu bar repeats them; each entry calls the frame's command of
// the same name.
struct CommandMenus {
    std::vector<QMenu*> menus;
    std::array<QAction*, kRecentFileEntries + 1> recentFiles{}; // [0] unused
};
CommandMenus buildCommandMenus(QWidget* owner, frmMain& frame);

// Captions the recent-file entries from the recent-files list: an entry with
// a path shows it, an empty one hides.
void showRecentFiles(const std::array<QAction*, kRecentFileEntries + 1>& entries);

} // namespace vl
