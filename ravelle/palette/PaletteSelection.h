#pragma once
#include "ravelle/palette/PaletteTables.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ravelle {

// One cell of the palette and whether it is chosen.
struct PaletteItem {
    std::int32_t Column = 0;
    std::int32_t Row = 0;
    std::string MenuName;
    std::int32_t MenuIndex = 0;
    std::int32_t HighlightLayerID = 0; // 0 while no highlight is shown
    bool Selected = false;
    std::string Tooltip;
};

struct PaletteGroup {
    std::string Name;
    std::int32_t Mode = ModeNone;
};

// Shows and removes the highlight under a chosen cell.
class HighlightPainter {
public:
    virtual ~HighlightPainter() = default;
    // A new highlight layer over the cell; answers its LayerID.
    virtual std::int32_t showHighlight(std::int32_t column, std::int32_t row) = 0;
    virtual void removeHighlight(std::int32_t layerId) = 0;
};

// The palette's items and groups and the rules by which items are chosen.
//
// Choosing decides by the highlights on screen, not by what was chosen
// since: several choices between two updates act as one. The host relies on
// it, since a click on the tuplet item reaches SelectItem twice (once from
// the palette, once from the host's menu handler) and must still switch it.
class PaletteSelection {
public:
    // Fills the group and item tables.
    PaletteSelection();

    void AddPaletteGroup(std::string_view name, std::int32_t mode);
    void AddPaletteItem(std::int32_t column, std::int32_t row, std::string_view menuName, std::int32_t menuIndex,
                        std::string_view tooltip);
    // The mode of the first group of exactly this name (letter case counts);
    // ModeNone when there is none.
    std::int32_t GetGroupMode(std::string_view name) const;

    // Records the item as chosen by the rule of its group; draws nothing.
    void SelectItem(std::string_view naam, std::int32_t index);
    // Brings the highlight layers in line with what is chosen.
    void UpdateSelected(HighlightPainter& painter);

    const std::vector<PaletteItem>& Items() const { return items_; }
    const std::vector<PaletteGroup>& Groups() const { return groups_; }
    // The last item of the cell, or null for an empty cell.
    const PaletteItem* itemAt(std::int32_t column, std::int32_t row) const;

private:
    std::vector<PaletteItem> items_;
    std::vector<PaletteGroup> groups_;
};

} // namespace ravelle
