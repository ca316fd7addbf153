#pragma once
#include "velmora/shell/FrameMenus.h"

#include <array>
#include <vector>

class QMenu;
class QWidget;

namespace vl {

// The menu bar of a document window, with every entry named as the window's
// controls are (control arrays carry their index), its design caption,
// shortcut and the state a new window starts in. The hidden Project menu
// comes first, without shortcuts; its ShapeMenu is the pop-up of the text
// shapes.
struct DocumentMenus {
    std::vector<QMenu*> menus;
    std::array<QAction*, kRecentFileEntries + 1> recentFiles{}; // [0] unused
    QMenu* shapeMenu = nullptr;
};

DocumentMenus buildDocumentMenus(QWidget* owner);

// Checks the entry of the control array whose index is `index` and unchecks
// the array's others.
void checkOnly(const std::vector<QMenu*>& menus, const char* name, int index);

// Captions every menu and entry, submenus included, in the current language.
void captionDocumentMenus(const DocumentMenus& menus);

} // namespace vl
