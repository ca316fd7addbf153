#include "velmora/shell/FrameMenus.h"

#include "velmora/services/clsRecentFilesList.h"
#include "velmora/shell/frmMain.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace vl {

namespace {

constexpr const char* kIndexProperty = "index";
constexpr const char* kDesignedShortcutProperty = "designedShortcut";

} // namespace

QMenu* addNamedMenu(QWidget* owner, const char* name, const QString& caption) {
    auto* menu = new QMenu(caption, owner);
    menu->setObjectName(name);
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
    action->setProperty(kIndexProperty, index);
    return action;
}

void addNamedSeparator(QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(name); }

std::optional<int> menuIndexOf(const QObject* entry) {
    const QVariant index = entry->property(kIndexProperty);
    if (!index.isValid()) return std::nullopt;
    return index.toInt();
}

QAction* findMenuEntry(const std::vector<QMenu*>& menus, const QString& name, std::optional<int> index) {
    for (QMenu* menu : menus) {
        for (QAction* action : menu->actions()) {
            if (action->objectName() == name && menuIndexOf(action) == index) return action;
            if (QMenu* sub = action->menu()) {
                if (QAction* found = findMenuEntry({sub}, name, index)) return found;
            }
        }
    }
    return nullptr;
}

void holdShortcuts(const std::vector<QMenu*>& menus, bool hold) {
    for (QMenu* menu : menus) {
        for (QAction* action : menu->actions()) {
            if (QMenu* sub = action->menu()) holdShortcuts({sub}, hold);
            QVariant designed = action->property(kDesignedShortcutProperty);
            if (!designed.isValid()) {
                if (action->shortcut().isEmpty()) continue;
                designed = QVariant::fromValue(action->shortcut());
                action->setProperty(kDesignedShortcutProperty, designed);
            }
            action->setShortcut(hold ? designed.value<QKeySequence>() : QKeySequence());
        }
    }
}

CommandMenus buildCommandMenus(QWidget* owner, frmMain& frame) {
    CommandMenus built;

    QMenu* file = addNamedMenu(owner, "mnuFile", "&File");
    QObject::connect(addNamedAction(file, "mnuNew", "&New", QKeySequence("Ctrl+N")), &QAction::triggered,
                     [&frame] { frame.mnuNew_Click(); });
    QObject::connect(addNamedAction(file, "mnuOpen", "&Open", QKeySequence("Ctrl+O")), &QAction::triggered,
                     [&frame] { frame.mnuOpen_Click(); });
    addNamedAction(file, "mnuSave", "&Save", QKeySequence("Ctrl+S"))->setEnabled(false);
    addNamedAction(file, "mnuSaveAs", "Save &as");
    addNamedSeparator(file, "mnuSep");
    for (int i = 1; i <= kRecentFileEntries; ++i) {
        QAction* entry = addIndexedAction(file, "mnuRecentFile", i, {});
        entry->setVisible(false);
        QObject::connect(entry, &QAction::triggered, [&frame, i] { frame.mnuRecentFile_Click(int16_t(i)); });
        built.recentFiles[size_t(i)] = entry;
    }
    addNamedSeparator(file, "mnuSep2");
    QObject::connect(addNamedAction(file, "mnuExit", "E&xit"), &QAction::triggered,
                     [&frame] { frame.mnuExit_Click(); });

    QMenu* view = addNamedMenu(owner, "mnuView", "&View");
    QObject::connect(addNamedAction(view, "mnuOptions", "Options"), &QAction::triggered,
                     [&frame] { frame.mnuOptions_Click(); });

    QMenu* playback = addNamedMenu(owner, "mnuPlayback", "&Playback");
    QObject::connect(addNamedAction(playback, "mnuPlaybackOptions", "&MIDI Options"), &QAction::triggered,
                     [&frame] { frame.mnuPlaybackOptions_Click(); });
    QObject::connect(addNamedAction(playback, "mnuEndPlayback", "S&top", QKeySequence("Ctrl+F2")), &QAction::triggered,
                     [&frame] { frame.mnuEndPlayback_Click(); });

    QMenu* help = addNamedMenu(owner, "mnuHelp", "&Help");
    QObject::connect(addNamedAction(help, "mnuHelpSubjects", "Help &Subjects", QKeySequence(Qt::Key_F1)),
                     &QAction::triggered, [&frame] { frame.mnuHelpSubjects_Click(); });
    addNamedSeparator(help, "mnuSep13");
    QObject::connect(addNamedAction(help, "mnuAbout", "&About"), &QAction::triggered,
                     [&frame] { frame.mnuAbout_Click(); });

    built.menus = {file, view, playback, help};
    return built;
}

void showRecentFiles(const std::array<QAction*, kRecentFileEntries + 1>& entries) {
    for (int i = 1; i <= kRecentFileEntries; ++i) {
        const std::string path = gclsRecentFilesList().RecentFilesItem(i);
        entries[size_t(i)]->setText(QString::fromStdString(RecentFileCaption(path)));
        entries[size_t(i)]->setVisible(!path.empty());
    }
}

} // namespace vl
