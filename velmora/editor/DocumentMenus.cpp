#include "velmora/editor/DocumentMenus.h"

#include "velmora/shell/QtCaptioning.h"

#include <QAction>
#include <QMenu>

#include <initializer_list>
#include <utility>

namespace vl {

namespace {

using Entries = std::initializer_list<std::pair<int, const char*>>;

void addArray(QMenu* menu, const char* name, Entries entries, int checked) {
    for (const auto& [index, caption] : entries) {
        QAction* entry = addIndexedAction(menu, name, index, caption);
        entry->setCheckable(true);
        entry->setChecked(index == checked);
    }
}

// Nothing shows the Project menu, and it carries no shortcut: on some
// platforms a hidden menu's keys still reach its entries.
QMenu* projectMenu(QWidget* owner, DocumentMenus& built) {
    QMenu* project = addNamedMenu(owner, "mnuProject", "Project");
    project->menuAction()->setVisible(false);
    addNamedAction(project, "mnuRedraw", "Redraw");
    addNamedAction(project, "mnuChangeInstrumentenCount", "Aantal Instrumenten");
    built.shapeMenu = addNamedMenu(owner, "mnuShapeMenu", "ShapeMenu");
    addNamedAction(built.shapeMenu, "mnuShapeEdit", "Edit");
    project->addMenu(built.shapeMenu);
    return project;
}

QMenu* fileMenu(QWidget* owner, DocumentMenus& built) {
    QMenu* file = addNamedMenu(owner, "mnuFile", "&File");
    addNamedAction(file, "mnuNew", "&New", QKeySequence("Ctrl+N"));
    addNamedAction(file, "mnuOpen", "&Open", QKeySequence("Ctrl+O"));
    addNamedAction(file, "mnuSave", "&Save", QKeySequence("Ctrl+S"))->setEnabled(false);
    addNamedAction(file, "mnuSaveAs", "Save &As ...");
    addNamedSeparator(file, "mnuSep2");
    addNamedAction(file, "mnuPrint", "&Print", QKeySequence("Ctrl+P"));
    addNamedAction(file, "mnuPrintSetup", "Print Set&up");
    addNamedSeparator(file, "mnuSep3");
    for (int i = 1; i <= kRecentFileEntries; ++i) {
        built.recentFiles[size_t(i)] = addIndexedAction(file, "mnuRecentFile", i, {});
        built.recentFiles[size_t(i)]->setVisible(false);
    }
    addNamedSeparator(file, "mnuSep4");
    addNamedAction(file, "mnuExit", "E&xit");
    return file;
}

QMenu* editMenu(QWidget* owner) {
    QMenu* edit = addNamedMenu(owner, "mnuEdit", "&Edit");
    addNamedAction(edit, "mnuUndo", "&Undo", QKeySequence("Ctrl+Z"));
    addNamedAction(edit, "mnuRedo", "&Redo", QKeySequence("Ctrl+Y"));
    return edit;
}

QMenu* viewMenu(QWidget* owner) {
    QMenu* view = addNamedMenu(owner, "mnuView", "&View");
    addArray(view, "mnuZoom",
             {{1, "Zoom 5%"},
              {2, "Zoom 10%"},
              {3, "Zoom 25%"},
              {4, "Zoom 33%"},
              {5, "Zoom 50%"},
              {6, "Zoom 100%"},
              {7, "Zoom choice"}},
             2);
    addNamedSeparator(view, "mnuSep7");
    addNamedAction(view, "mnuScrollView", "Scroll View")->setCheckable(true);
    QAction* pageView = addNamedAction(view, "mnuPageView", "Page View");
    pageView->setCheckable(true);
    pageView->setChecked(true);
    addNamedSeparator(view, "mnuSep8");
    addNamedAction(view, "mnuOptions", "Options");
    return view;
}

QMenu* notesMenu(QWidget* owner) {
    QMenu* notes = addNamedMenu(owner, "mnuNotes", "&Notes");
    QMenu* voices = addNamedMenu(owner, "mnuVoices", "Voices");
    addArray(voices, "mnuVoice",
             {{0, "Voice 0 (B&&W)"}, {1, "Voice 1"}, {2, "Voice 2"}, {3, "Voice 3"}, {4, "Voice 4"}}, 1);
    notes->addMenu(voices);
    addNamedSeparator(notes, "mnuSep9");
    addArray(notes, "mnuNote", {{1, "Whole Note"},     {4, "Half Note"},
                                {7, "Quarter Note"},   {10, "1/8 Note"},
                                {13, "1/16 Note"},     {16, "1/32 Note"},
                                {19, "1/64 Note"},     {22, "1/128 Note"},
                                {200, "Whole Rest"},   {203, "Half Rest"},
                                {206, "Quarter Rest"}, {209, "1/8 Rest"},
                                {212, "1/16 Rest"},    {215, "1/32 Rest"},
                                {218, "1/64 Rest"},    {221, "1/128 Rest"},
                                {400, "Eraser"},       {410, "Remove Cross and Mole"},
                                {411, "Add Cross"},    {412, "Add Double cross"},
                                {413, "Add Mole"},     {414, "Add Double mole"},
                                {420, "Select"}},
             1);
    addNamedSeparator(notes, "mnuSep12");
    addArray(notes, "mnuPeriods", {{0, "No Periods"}, {1, "Single Period"}, {2, "Double Period"}}, 0);
    addNamedSeparator(notes, "mnuSep13");
    addNamedAction(notes, "mnuTuplet", "Tuplet")->setCheckable(true);
    return notes;
}

QMenu* scoreMenu(QWidget* owner) {
    QMenu* score = addNamedMenu(owner, "mnuScore", "Score");
    addArray(score, "mnuInScore",
             {{401, "Change Time Signature"},
              {403, "Change Clef"},
              {404, "Change Measure Repeat"},
              {405, "Change Key Signature"},
              {406, "Insert Measures"},
              {407, "Delete Measures"},
              {600, "Lyrics"}},
             0);
    addNamedAction(score, "mnuChangeMatenCount", "Number of Measures");
    addNamedAction(score, "mnuChangeInstrumentsAndBars", "Change Instruments and Bars");
    return score;
}

QMenu* shapeMenu(QWidget* owner) {
    QMenu* shape = addNamedMenu(owner, "mnuShape", "Shape");
    addArray(shape, "mnuInShape",
             {{500, "Add point"},
              {501, "Add rectangle"},
              {502, "Add bow up"},
              {503, "Add bow down"},
              {504, "Add text"},
              {505, "Add decrescendo"},
              {506, "Add crescendo"}},
             0);
    return shape;
}

QMenu* playbackMenu(QWidget* owner) {
    QMenu* playback = addNamedMenu(owner, "mnuPlayback", "&Playback");
    addNamedAction(playback, "mnuPlaybackOptions", "&MIDI Options");
    addNamedAction(playback, "mnuPlaybackTempo", "&Tempo");
    addNamedAction(playback, "mnuStartPlayback", "&Start", QKeySequence(Qt::Key_F2));
    addNamedAction(playback, "mnuEndPlayback", "S&top", QKeySequence("Ctrl+F2"));
    return playback;
}

QMenu* helpMenu(QWidget* owner) {
    QMenu* help = addNamedMenu(owner, "mnuHelp", "&Help");
    addNamedAction(help, "mnuHelpSubjects", "Help &Subjects", QKeySequence(Qt::Key_F1));
    addNamedSeparator(help, "mnuSep14");
    addNamedAction(help, "mnuAbout", "&About");
    return help;
}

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

DocumentMenus buildDocumentMenus(QWidget* owner) {
    DocumentMenus built;
    QMenu* project = projectMenu(owner, built);
    built.menus = {project,          fileMenu(owner, built), editMenu(owner),     viewMenu(owner), notesMenu(owner),
                   scoreMenu(owner), shapeMenu(owner),       playbackMenu(owner), helpMenu(owner)};
    return built;
}

void checkOnly(const std::vector<QMenu*>& menus, const char* name, int index) {
    for (QMenu* menu : menus) {
        for (QAction* action : menu->actions()) {
            if (QMenu* sub = action->menu()) checkOnly({sub}, name, index);
            if (action->objectName() == name) action->setChecked(menuIndexOf(action) == index);
        }
    }
}

void captionDocumentMenus(const DocumentMenus& menus) {
    for (QMenu* menu : menus.menus) captionMenu(menu);
}

} // namespace vl
