/*
 * Builds the frame's File, View, Playback and Help menus from named actions captioned from the
 * English table, wired to frmMain's click handlers. Entries of a control array share one object
 * name and carry their position in an index property, which the lookup functions use through
 * submenus. holdShortcuts keeps each designed shortcut in a property so it can be cleared and
 * restored, and showRecentFiles fills the recent-file entries.
 */
#include "velmora/shell/FrameMenus.h"

#include "velmora/services/clsRecentFilesList.h"
#include "velmora/shell/frmMain.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace vl {

namespace {

constexpr const char* kDesignedShortcutProperty = "designedShortcut";

} // namespace

QMenu* addNamedMenu(QWidget* owner, const char* name, const QString& caption) {
    auto* menu = new QMenu(caption, owner);
    menu->setObjectName(name);
    // The menu's action gets the same name, so searches over actions also find the menu entry
    // itself.
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction* addNamedAction(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    return action;
}

QAction* addIndexedAction(QMenu* menu, const char* name, int index, const QString& caption) {
    QAction* action = addNamedAction(menu, name, caption);
    // The index property marks the action as one element of a control array; plain actions lack
    // it.
    action->setProperty(kIndexProperty, index);
    return action;
}

void addNamedSeparator(QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(name); }

QString englishCaption(const char* name, int index) {
    // Searches the table linearly for name and index; no matching row gives an empty caption.
    for (const CaptionRow& row : EnglishCaptionTable()) {
        if (row.control == name && row.index == index)
            return QString::fromUtf8(row.caption.data(), qsizetype(row.caption.size()));
    }
    return {};
}

QMenu* addEnglishMenu(QWidget* owner, const char* name) { return addNamedMenu(owner, name, englishCaption(name)); }

QAction* addEnglishAction(QMenu* menu, const char* name, const QKeySequence& shortcut) {
    return addNamedAction(menu, name, englishCaption(name), shortcut);
}

void addEnglishArray(QMenu* menu, const char* name, int checked) {
    // Adds one checkable entry per table row with this name, in table order, and checks only the
    // entry whose index equals `checked`.
    for (const CaptionRow& row : EnglishCaptionTable()) {
        if (row.control != name) continue;
        QAction* entry = addIndexedAction(menu, name, row.index, englishCaption(name, row.index));
        entry->setCheckable(true);
        entry->setChecked(row.index == checked);
    }
}

std::optional<int> menuIndexOf(const QObject* entry) {
    const QVariant index = entry->property(kIndexProperty);
    // An entry without the property answers nullopt, which differs from index 0.
    if (!index.isValid()) return std::nullopt;
    return index.toInt();
}

QAction* findMenuEntry(const std::vector<QMenu*>& menus, const QString& name, std::optional<int> index) {
    for (QMenu* menu : menus) {
        for (QAction* action : menu->actions()) {
            // Comparing optionals means a plain entry matches only a nullopt index, and an array
            // element only its own index.
            if (action->objectName() == name && menuIndexOf(action) == index) return action;
            if (QMenu* sub = action->menu()) {
                // Searches submenus depth first and answers the first match.
                if (QAction* found = findMenuEntry({sub}, name, index)) return found;
            }
        }
    }
    return nullptr;
}

std::vector<QAction*> menuArray(const std::vector<QMenu*>& menus, const QString& name) {
    std::vector<QAction*> entries;
    for (QMenu* menu : menus) {
        for (QAction* action : menu->actions()) {
            if (QMenu* sub = action->menu()) {
                const std::vector<QAction*> inSub = menuArray({sub}, name);
                entries.insert(entries.end(), inSub.begin(), inSub.end());
            } else if (action->objectName() == name && menuIndexOf(action)) {
                entries.push_back(action);
            }
        }
    }
    return entries;
}

void holdShortcuts(const std::vector<QMenu*>& menus, bool hold) {
    for (QMenu* menu : menus) {
        for (QAction* action : menu->actions()) {
            if (QMenu* sub = action->menu()) holdShortcuts({sub}, hold);
            QVariant designed = action->property(kDesignedShortcutProperty);
            // The first call records the designed shortcut; entries that never had one are
            // skipped.
            if (!designed.isValid()) {
                if (action->shortcut().isEmpty()) continue;
                designed = QVariant::fromValue(action->shortcut());
                action->setProperty(kDesignedShortcutProperty, designed);
            }
            // With hold true the designed shortcut is set, with false it is cleared; the stored
            // copy survives both, in any order of calls.
            action->setShortcut(hold ? designed.value<QKeySequence>() : QKeySequence());
        }
    }
}

CommandMenus buildCommandMenus(QWidget* owner, frmMain& frame) {
    CommandMenus built;

    QMenu* file = addEnglishMenu(owner, "mnuFile");
    // The handlers capture the frame by reference, so the frame must outlive these menus.
    QObject::connect(addEnglishAction(file, "mnuNew", QKeySequence("Ctrl+N")), &QAction::triggered,
                     [&frame] { frame.mnuNew_Click(); });
    QObject::connect(addEnglishAction(file, "mnuOpen", QKeySequence("Ctrl+O")), &QAction::triggered,
                     [&frame] { frame.mnuOpen_Click(); });
    addEnglishAction(file, "mnuSave", QKeySequence("Ctrl+S"))->setEnabled(false);
    addNamedAction(file, "mnuSaveAs", "Save &as");
    addNamedSeparator(file, "mnuSep");
    // Makes one hidden entry per recent-file slot, 1 to kRecentFileEntries, each passing its slot
    // to mnuRecentFile_Click; slot 0 of recentFiles is not filled here.
    for (int i = 1; i <= kRecentFileEntries; ++i) {
        QAction* entry = addIndexedAction(file, "mnuRecentFile", i, {});
        entry->setVisible(false);
        QObject::connect(entry, &QAction::triggered, [&frame, i] { frame.mnuRecentFile_Click(int16_t(i)); });
        built.recentFiles[size_t(i)] = entry;
    }
    addNamedSeparator(file, "mnuSep2");
    // Exit and Options take their captions from design constants rather than the English table.
    QObject::connect(addNamedAction(file, "mnuExit", kExitDesignCaption), &QAction::triggered,
                     [&frame] { frame.mnuExit_Click(); });

    QMenu* view = addEnglishMenu(owner, "mnuView");
    QObject::connect(addNamedAction(view, "mnuOptions", kOptionsDesignCaption), &QAction::triggered,
                     [&frame] { frame.mnuOptions_Click(); });

    QMenu* playback = addEnglishMenu(owner, "mnuPlayback");
    QObject::connect(addEnglishAction(playback, "mnuPlaybackOptions"), &QAction::triggered,
                     [&frame] { frame.mnuPlaybackOptions_Click(); });
    QObject::connect(addEnglishAction(playback, "mnuEndPlayback", QKeySequence("Ctrl+F2")), &QAction::triggered,
                     [&frame] { frame.mnuEndPlayback_Click(); });

    QMenu* help = addEnglishMenu(owner, "mnuHelp");
    QObject::connect(addEnglishAction(help, "mnuHelpSubjects", QKeySequence(Qt::Key_F1)), &QAction::triggered,
                     [&frame] { frame.mnuHelpSubjects_Click(); });
    addNamedSeparator(help, "mnuSep13");
    QObject::connect(addEnglishAction(help, "mnuAbout"), &QAction::triggered, [&frame] { frame.mnuAbout_Click(); });

    built.menus = {file, view, playback, help};
    return built;
}

void showRecentFiles(const std::array<QAction*, kRecentFileEntries + 1>& entries) {
    for (int i = 1; i <= kRecentFileEntries; ++i) {
        // Each slot shows the list's entry with '&' doubled and is hidden when the entry is empty,
        // e.g. an empty slot 4 hides the fourth entry.
        const std::string path = gclsRecentFilesList().RecentFilesItem(i);
        entries[size_t(i)]->setText(QString::fromStdString(RecentFileCaption(path)));
        entries[size_t(i)]->setVisible(!path.empty());
    }
}

} // namespace vl
