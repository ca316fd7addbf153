#include "WindowFixture.h"

#include "velmora/services/clsRecentFilesList.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace vl::test {
namespace {

// Catches the shortcut events Qt hands to menu entries, so that a key shows
// which entry it reached (and whether Qt found it held twice) without
// running the entry's command.
class ShortcutCatcher : public QObject {
public:
    struct Caught {
        const QObject* receiver;
        bool ambiguous;
    };

    ShortcutCatcher() { qApp->installEventFilter(this); }
    ~ShortcutCatcher() override { qApp->removeEventFilter(this); }

    std::vector<Caught> caught;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        caught.push_back({receiver, static_cast<QShortcutEvent*>(event)->isAmbiguous()});
        return true;
    }
};

// The entries with a shortcut that the frame's menu bar shows now, and
// those of their submenus.
std::vector<QAction*> entriesWithShortcuts(const QMenuBar& bar) {
    std::vector<QAction*> entries;
    QList<QAction*> pending = bar.actions();
    for (qsizetype i = 0; i < pending.size(); ++i) {
        QAction* action = pending[i];
        if (QMenu* menu = action->menu()) pending += menu->actions();
        if (!action->shortcut().isEmpty() && action->isEnabled()) entries.push_back(action);
    }
    return entries;
}

// How many entries of the frame's and of every document window's menus
// hold `key`, shown or not.
int holdersOf(frmMain& frame, const QKeySequence& key) {
    std::vector<std::vector<QMenu*>> menuSets = {frame.frameMenus()};
    for (vl::DocumentWindow* window : frame.documentWindows()) menuSets.push_back(window->menus());
    int holders = 0;
    for (const std::vector<QMenu*>& menus : menuSets) {
        QList<QAction*> pending;
        for (QMenu* menu : menus) pending += menu->actions();
        for (qsizetype i = 0; i < pending.size(); ++i) {
            if (QMenu* sub = pending[i]->menu()) pending += sub->actions();
            if (pending[i]->shortcut() == key) ++holders;
        }
    }
    return holders;
}

using FrameShortcuts = WindowFixture;

// Each shortcut of the menus the frame shows is held by that one entry and
// reaches it: with no document window, with document windows side by side,
// with the active one maximised and restored, and after the last closed.
TEST_F(FrameShortcuts, EachShortcutOfTheShownMenusReachesItsOneEntry) {
    installScoreEditor();
    frame->show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    const std::string demonstration = VELMORA_EDITOR_FIXTURES "/demonstration.vl2";

    const std::vector<std::string> frameKeys = {"Ctrl+N", "Ctrl+O", "Ctrl+F2", "F1"};
    const std::vector<std::string> documentKeys = {"Ctrl+N", "Ctrl+O", "Ctrl+S",  "Ctrl+P", "Ctrl+Z",
                                                   "Ctrl+Y", "F2",     "Ctrl+F2", "F1"};
    const struct {
        const char* name;
        std::function<void()> enter;
        const std::vector<std::string>& keys;
    } states[] = {
        {"no document window", [] {}, frameKeys},
        {"document windows not maximised",
         [&] {
             gclsRecentFilesList().RecentFilesAdd(demonstration);
             frame->mnuRecentFile_Click(1);
             frame->mnuRecentFile_Click(1);
             ASSERT_EQ(frame->documentWindows().size(), 2u);
             frame->documentArea()->activeSubWindow()->showNormal();
         },
         documentKeys},
        {"the active document window maximised", [&] { frame->documentArea()->activeSubWindow()->showMaximized(); },
         documentKeys},
        {"the maximised window restored", [&] { frame->documentArea()->activeSubWindow()->showNormal(); },
         documentKeys},
        {"every document window closed",
         [&] {
             while (!frame->documentWindows().empty()) frame->closeDocumentWindow(frame->documentWindows().front());
         },
         frameKeys},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        state.enter();
        QApplication::processEvents();
        std::vector<std::string> keys;
        for (QAction* entry : entriesWithShortcuts(*frame->menuBar())) {
            keys.push_back(entry->shortcut().toString().toStdString());
            SCOPED_TRACE(entry->objectName().toStdString() + " " + keys.back());
            const QKeyCombination key = entry->shortcut()[0];
            ShortcutCatcher catcher;
            QTest::keyClick(frame.get(), key.key(), key.keyboardModifiers());
            EXPECT_EQ(holdersOf(*frame, entry->shortcut()), 1);
            ASSERT_EQ(catcher.caught.size(), 1u) << "the key reached no entry";
            EXPECT_EQ(catcher.caught.front().receiver, entry);
            EXPECT_FALSE(catcher.caught.front().ambiguous) << "the key is held twice";
        }
        EXPECT_EQ(keys, state.keys);
    }
}

} // namespace
} // namespace vl::test
