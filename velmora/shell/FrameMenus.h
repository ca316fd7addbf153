#pragma once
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

inline constexpr int kRecentFileEntries = 4;

QMenu* addNamedMenu(QWidget* owner, const char* name, const QString& caption);
QAction* addNamedAction(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {});
QAction* addIndexedAction(QMenu* menu, const char* name, int index, const QString& caption);
void addNamedSeparator(QMenu* menu, const char* name);

// The index of an entry of a control array; nothing for a plain entry.
std::optional<int> menuIndexOf(const QObject* entry);

// The entry `name` (with `index`, for a control array) in `menus` and their
// submenus; null when there is none.
QAction* findMenuEntry(const std::vector<QMenu*>& menus, const QString& name, std::optional<int> index = {});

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
