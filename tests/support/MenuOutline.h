#pragma once
#include "velmora/shell/FrameMenus.h"

#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

namespace testsupport {

namespace detail {

inline std::string entryLine(const QAction* entry) {
    std::string line = entry->objectName().toStdString();
    if (const std::optional<int> index = vl::menuIndexOf(entry)) line += " " + std::to_string(*index);
    if (entry->isSeparator()) return line + " -";
    line += " \"" + entry->text().toStdString() + "\"";
    if (!entry->shortcut().isEmpty()) line += " " + entry->shortcut().toString().toStdString();
    if (entry->isCheckable()) line += entry->isChecked() ? " [x]" : " [ ]";
    // Qt reports a hidden entry as disabled too.
    if (!entry->isVisible()) return line + " hidden";
    if (!entry->isEnabled()) line += " disabled";
    return line;
}

inline void outlineMenu(const QMenu* menu, const std::string& indent, std::string& outline) {
    outline += indent + entryLine(menu->menuAction()) + "\n";
    for (const QAction* entry : menu->actions()) {
        if (const QMenu* sub = entry->menu()) {
            outlineMenu(sub, indent + "  ", outline);
        } else {
            outline += indent + "  " + entryLine(entry) + "\n";
        }
    }
}

} // namespace detail

// The menus as text, one line per menu and entry, entries indented under
// their menu: name, index, caption, shortcut, check mark and state. A
// whole menu bar compares in one line of a test and shows every difference.
inline std::string menuOutline(const std::vector<QMenu*>& menus) {
    std::string outline;
    for (const QMenu* menu : menus) detail::outlineMenu(menu, "", outline);
    return outline;
}

} // namespace testsupport
