#pragma once
#include "ravelle/palette/PaletteSelection.h"

#include "layrix/ILayrix.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ravelle {

// The palette's picture on its compositor: a tiled background, three tabs
// with captions, a clipped item area that shows three rows of the item
// picture at a time, the highlights under chosen items, the hover image and
// the tooltip.
//
// Layer tree, lowest first:
//   background, tiled over 5000 x 5000
//   tabs 1 to 3 (the shown one over its overlapping neighbours), each with
//     its caption
//   item area, 280 x 78 at (0, 18), clipping
//     item pages, moved up by 78 pixels a tab
//       highlights, the item picture, the hover image
//   tooltip with its text
// The item picture's own coordinates therefore give the cell directly.
class PaletteScene final : public HighlightPainter {
public:
    static constexpr std::int32_t kItemAreaWidth = 280;
    static constexpr std::int32_t kItemAreaHeight = kRowsPerTab * kCellHeight;
    static constexpr std::int32_t kItemAreaTop = 18;
    static constexpr std::int32_t kNoHover = -1000;

    // Adds the pictures in a fixed order (hosts see their BitmapIDs) and
    // builds the tree with English captions.
    explicit PaletteScene(layrix::ILayrix& compositor);

    void ShowTab(std::int32_t tab);
    // Answers whether the layer is one of the tabs; if so shows that tab.
    bool clickTab(std::int32_t layerId);

    // The hover image over the cell, or beside the picture for (-1, -1).
    void placeHover(std::int32_t column, std::int32_t row);
    void hideHover();

    void ClearNoteText();
    // The tooltip txt near (x, y) of the control.
    void RedrawNoteText(std::int32_t x, std::int32_t y, const std::string& txt);

    // Rebuilds the tab captions in the language and repaints everything.
    void SetTabCaptions(std::string_view language);

    std::int32_t showHighlight(std::int32_t column, std::int32_t row) override;
    void removeHighlight(std::int32_t layerId) override;

    std::int32_t ImagesLayerID() const { return imagesLayerId_; }
    std::int32_t ItemAreaLayerID() const { return itemAreaLayerId_; }
    std::int32_t ItemPagesLayerID() const { return itemPagesLayerId_; }
    std::int32_t HoverLayerID() const { return hoverLayerId_; }
    std::int32_t NoteTextLayerID() const { return noteTextLayerId_; }
    std::int32_t NoteTextBitmapID() const { return noteTextBitmapId_; }
    std::int32_t TabLayerID(std::int32_t tab) const { return tabLayerIds_[std::size_t(tab - 1)]; }
    std::int32_t TabTextLayerID(std::int32_t tab) const { return tabTextLayerIds_[std::size_t(tab - 1)]; }
    std::int32_t HoverColumn() const { return hoverColumn_; }
    std::int32_t HoverRow() const { return hoverRow_; }

private:
    std::int32_t addPicture(const char* name);
    void buildTabs();
    void buildItemArea();
    void removeTabCaption(std::size_t index);

    layrix::ILayrix& lx_;
    std::int32_t imagesBitmapId_ = 0;
    std::int32_t imagesMaskBitmapId_ = 0;
    std::int32_t hoverBitmapId_ = 0;
    std::int32_t hoverMaskBitmapId_ = 0;
    std::int32_t selectedBitmapId_ = 0;
    std::int32_t selectedMaskBitmapId_ = 0;
    std::int32_t tabBitmapId_ = 0;
    std::int32_t tabMaskBitmapId_ = 0;
    std::int32_t tabGreyBitmapId_ = 0;
    std::int32_t tooltipBitmapId_ = 0;

    std::int32_t itemAreaLayerId_ = 0;
    std::int32_t itemPagesLayerId_ = 0;
    std::int32_t imagesLayerId_ = 0;
    std::int32_t hoverLayerId_ = 0;
    std::array<std::int32_t, kTabCount> tabLayerIds_{};
    std::array<std::int32_t, kTabCount> tabTextLayerIds_{};
    std::array<std::int32_t, kTabCount> tabTextBitmapIds_{};
    std::int32_t hoverColumn_ = kNoHover;
    std::int32_t hoverRow_ = kNoHover;
    std::int32_t noteTextBitmapId_ = 0;
    std::int32_t noteTextLayerId_ = 0;
};

} // namespace ravelle
