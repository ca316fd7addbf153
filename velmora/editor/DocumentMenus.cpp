/*
 * Builds a document window's menu bar as Qt menus and actions, each named after the window's
 * control, with control arrays carrying their index. buildDocumentMenus calls the per-menu
 * builders in bar order, Project first, and they fill DocumentMenus with the recent-file slots and
 * the shape pop-up as they go. checkOnly then keeps one entry of a control array checked,
 * searching submenus too. captionDocumentMenus recaptions every menu and entry in the current
 * language.
 */
#include "velmora/editor/DocumentMenus.h"

#include "velmora/editor/clsCursor.h"
#include "velmora/shell/QtCaptioning.h"

#include <QAction>
#include <QMenu>

namespace vl {

namespace {

// The entries of a new window that start checked.
constexpr int kStartZoomEntry = 2; // "Zoom 10%"
// The index of the entry checked in a new window: Voice 1, and the Periods entry 0.
constexpr int kStartVoice = 1;
constexpr int kStartPeriods = 0;

// Nothing shows the Project menu, and it carries no shortcut: on some
// platforms a hidden menu's keys still reach its entries. Its entries are in
// no caption table; only the pop-up's Edit entry is.
QMenu* projectMenu(QWidget* owner, DocumentMenus& built) {
    // Only its menuAction is hidden, so the menu object and its entries still exist for the window
    // to reach by name.
    QMenu* project = addNamedMenu(owner, "mnuProject", "Project");
    project->menuAction()->setVisible(false);
    addNamedAction(project, "mnuRedraw", "Redraw");
    addNamedAction(project, "mnuChangeInstrumentenCount", "Aantal Instrumenten");
    // Made on the owner and kept in built so the pop-up can be shown on its own; it is also
    // attached under Project.
    built.shapeMenu = addNamedMenu(owner, "mnuShapeMenu", "ShapeMenu");
    addEnglishAction(built.shapeMenu, "mnuShapeEdit");
    project->addMenu(built.shapeMenu);
    return project;
}

QMenu* fileMenu(QWidget* owner, DocumentMenus& built) {
    QMenu* file = addEnglishMenu(owner, "mnuFile");
    addEnglishAction(file, "mnuNew", QKeySequence("Ctrl+N"));
    addEnglishAction(file, "mnuOpen", QKeySequence("Ctrl+O"));
    // Save starts disabled.
    addEnglishAction(file, "mnuSave", QKeySequence("Ctrl+S"))->setEnabled(false);
    addNamedAction(file, "mnuSaveAs", "Save &As ...");
    addNamedSeparator(file, "mnuSep2");
    addEnglishAction(file, "mnuPrint", QKeySequence("Ctrl+P"));
    addEnglishAction(file, "mnuPrintSetup");
    addNamedSeparator(file, "mnuSep3");
    // Slots run from 1 to kRecentFileEntries, matching the array's unused [0]. Each stays hidden
    // until a file name is put in it.
    for (int i = 1; i <= kRecentFileEntries; ++i) {
        built.recentFiles[size_t(i)] = addIndexedAction(file, "mnuRecentFile", i, {});
        built.recentFiles[size_t(i)]->setVisible(false);
    }
    addNamedSeparator(file, "mnuSep4");
    addNamedAction(file, "mnuExit", kExitDesignCaption);
    return file;
}

QMenu* editMenu(QWidget* owner) {
    QMenu* edit = addEnglishMenu(owner, "mnuEdit");
    addEnglishAction(edit, "mnuUndo", QKeySequence("Ctrl+Z"));
    addEnglishAction(edit, "mnuRedo", QKeySequence("Ctrl+Y"));
    return edit;
}

QMenu* viewMenu(QWidget* owner) {
    QMenu* view = addEnglishMenu(owner, "mnuView");
    addEnglishArray(view, "mnuZoom", kStartZoomEntry);
    addNamedSeparator(view, "mnuSep7");
    // A new window starts in page view: Page View is checked and Scroll View is not.
    addEnglishAction(view, "mnuScrollView")->setCheckable(true);
    QAction* pageView = addEnglishAction(view, "mnuPageView");
    pageView->setCheckable(true);
    pageView->setChecked(true);
    addNamedSeparator(view, "mnuSep8");
    addNamedAction(view, "mnuOptions", kOptionsDesignCaption);
    return view;
}

QMenu* notesMenu(QWidget* owner) {
    QMenu* notes = addEnglishMenu(owner, "mnuNotes");
    QMenu* voices = addEnglishMenu(owner, "mnuVoices");
    addEnglishArray(voices, "mnuVoice", kStartVoice);
    notes->addMenu(voices);
    addNamedSeparator(notes, "mnuSep9");
    // The note array starts with the whole-note entry checked.
    addEnglishArray(notes, "mnuNote", clsCursor::kWholeNote);
    addNamedSeparator(notes, "mnuSep12");
    addEnglishArray(notes, "mnuPeriods", kStartPeriods);
    addNamedSeparator(notes, "mnuSep13");
    addEnglishAction(notes, "mnuTuplet")->setCheckable(true);
    return notes;
}

// The start tool has its entry in the Notes menu; no Score or Shape entry
// starts checked.
QMenu* scoreMenu(QWidget* owner) {
    QMenu* score = addEnglishMenu(owner, "mnuScore");
    addEnglishArray(score, "mnuInScore", clsCursor::kWholeNote);
    addEnglishAction(score, "mnuChangeMatenCount");
    addEnglishAction(score, "mnuChangeInstrumentsAndBars");
    return score;
}

QMenu* shapeMenu(QWidget* owner) {
    QMenu* shape = addEnglishMenu(owner, "mnuShape");
    addEnglishArray(shape, "mnuInShape", clsCursor::kWholeNote);
    return shape;
}

QMenu* playbackMenu(QWidget* owner) {
    QMenu* playback = addEnglishMenu(owner, "mnuPlayback");
    addEnglishAction(playback, "mnuPlaybackOptions");
    addEnglishAction(playback, "mnuPlaybackTempo");
    // F2 starts playback and Ctrl+F2 ends it.
    addEnglishAction(playback, "mnuStartPlayback", QKeySequence(Qt::Key_F2));
    addEnglishAction(playback, "mnuEndPlayback", QKeySequence("Ctrl+F2"));
    return playback;
}

QMenu* helpMenu(QWidget* owner) {
    QMenu* help = addEnglishMenu(owner, "mnuHelp");
    addEnglishAction(help, "mnuHelpSubjects", QKeySequence(Qt::Key_F1));
    addNamedSeparator(help, "mnuSep14");
    addEnglishAction(help, "mnuAbout");
    return help;
}

// Captions the menu itself, then each entry. A submenu entry is captioned through its own menu by
// recursion, to any depth.
void captionMenu(QMenu* menu) {
    captionInCurrentLanguage(menu);
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            captionMenu(sub);
        } else {
            captionInCurrentLanguage(action);
        }
    }
}

} // namespace

// The vector's order is the bar's order.
DocumentMenus buildDocumentMenus(QWidget* owner) {
    DocumentMenus built;
    QMenu* project = projectMenu(owner, built);
    built.menus = {project,          fileMenu(owner, built), editMenu(owner),     viewMenu(owner), notesMenu(owner),
                   scoreMenu(owner), shapeMenu(owner),       playbackMenu(owner), helpMenu(owner)};
    return built;
}

// Recurses into every submenu, so an array nested under another menu, such as mnuVoice under
// Voices, is found. For example, checkOnly(menus, "mnuZoom", 3) checks the Zoom entry with index 3
// and unchecks every other mnuZoom entry. Entries with other names are left as they are.
void checkOnly(const std::vector<QMenu*>& menus, const char* name, int index) {
    for (QMenu* menu : menus) {
        for (QAction* action : menu->actions()) {
            if (QMenu* sub = action->menu()) checkOnly({sub}, name, index);
            if (action->objectName() == name) action->setChecked(menuIndexOf(action) == index);
        }
    }
}

// Recursion reaches every submenu.
void captionDocumentMenus(const DocumentMenus& menus) {
    for (QMenu* menu : menus.menus) captionMenu(menu);
}

} // namespace vl
