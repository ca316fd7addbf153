/*
 * Keeps the palette's items and groups and which items are chosen. SelectItem only sets Selected
 * flags, deciding by whether an item's highlight is shown right now. UpdateSelected then adds or
 * removes highlight layers through a HighlightPainter, so a choice appears only after the next
 * update.
 */
#include "ravelle/palette/PaletteSelection.h"

namespace ravelle {

PaletteSelection::PaletteSelection() {
    for (const PaletteGroupEntry& group : paletteGroupTable()) AddPaletteGroup(group.name, group.mode);
    for (const PaletteItemEntry& item : paletteItemTable())
        AddPaletteItem(item.column, item.row, item.menuName, item.menuIndex, item.tooltip);
}

void PaletteSelection::AddPaletteGroup(std::string_view name, std::int32_t mode) {
    groups_.push_back({std::string(name), mode});
}

void PaletteSelection::AddPaletteItem(std::int32_t column, std::int32_t row, std::string_view menuName,
                                      std::int32_t menuIndex, std::string_view tooltip) {
    items_.push_back({column, row, std::string(menuName), menuIndex, 0, false, std::string(tooltip)});
}

std::int32_t PaletteSelection::GetGroupMode(std::string_view name) const {
    for (const PaletteGroup& group : groups_)
        if (group.Name == name) return group.Mode;
    return ModeNone;
}

void PaletteSelection::SelectItem(std::string_view naam, std::int32_t index) {
    const std::int32_t mode = GetGroupMode(naam);
    for (PaletteItem& item : items_) {
        if (item.MenuName != naam) continue;
        // In a one-of group, choosing index 1 while item 0 is shown clears item 0 and sets item 1.
        // An item of another index that is chosen but not yet shown keeps its flag.
        const bool shown = item.HighlightLayerID != 0;
        if (item.MenuIndex != index) {
            if (shown) item.Selected = false;
        } else if ((mode == ModeOneOf || mode == ModeToggle) && !shown) {
            item.Selected = true;
        } else if (mode == ModeToggle && shown) {
            item.Selected = false;
        }
    }
}

void PaletteSelection::UpdateSelected(HighlightPainter& painter) {
    for (PaletteItem& item : items_) {
        if (!item.Selected && item.HighlightLayerID != 0) {
            painter.removeHighlight(item.HighlightLayerID);
            item.HighlightLayerID = 0;
        } else if (item.Selected && item.HighlightLayerID == 0) {
            // A painter answering 0 leaves the item unshown, so the next update asks for its
            // highlight again.
            item.HighlightLayerID = painter.showHighlight(item.Column, item.Row);
        }
    }
}

const PaletteItem* PaletteSelection::itemAt(std::int32_t column, std::int32_t row) const {
    const PaletteItem* found = nullptr;
    for (const PaletteItem& item : items_)
        if (item.Column == column && item.Row == row) found = &item;
    return found;
}

} // namespace ravelle
