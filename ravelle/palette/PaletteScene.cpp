/*
 * Builds the palette's picture on a layrix compositor: a background, a row of tabs with captions,
 * and a clipped item area whose inner group holds the item images, the hover frame and any
 * selection highlights. Each tab's items sit one item-area height apart in that group, so showing
 * a tab only moves the group. Bitmaps come from embedded pictures once and are kept by id. The
 * tooltip and caption layers are removed together with their bitmaps before they are made again.
 */
#include "ravelle/palette/PaletteScene.h"

#include "layrix/LayrixConstants.h"
#include "platform/lang/Numeric.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PictureObject.h"

#include <artwork/EmbeddedPictures.h>

#include <string>

namespace ravelle {
namespace {

// Tabs are 81 px wide but start 70 px apart, so neighbours overlap by 11 px; captions are centred
// on the full 81.
constexpr std::int32_t kTabWidth = 81;
constexpr std::int32_t kTabSpacing = 70;
// Within a parent a higher priority draws on top: the shown tab (2) over the others (1), and the
// hover frame (6) over the images (5).
constexpr std::int32_t kShownTabPriority = 2;
constexpr std::int32_t kOtherTabPriority = 1;
constexpr std::int32_t kItemAreaPriority = 5;
constexpr std::int32_t kImagesPriority = 5;
constexpr std::int32_t kHoverPriority = 6;
constexpr std::int32_t kTooltipPriority = 5;
constexpr std::int32_t kBackgroundSize = 5000;
constexpr std::int32_t kCaptionColour = 0xFFE0E0; // light blue
constexpr std::int32_t kTooltipTextColour = 0;

} // namespace

PaletteScene::PaletteScene(layrix::ILayrix& compositor) : lx_(compositor) {
    // The background bitmap needs no member, since only its layer is made, here in the
    // constructor.
    const std::int32_t backgroundBitmapId = addPicture("picBackground");
    imagesBitmapId_ = addPicture("picImages");
    imagesMaskBitmapId_ = addPicture("picImagesMask");
    hoverBitmapId_ = addPicture("picMOver");
    hoverMaskBitmapId_ = addPicture("picMOverMask");
    selectedBitmapId_ = addPicture("picMSelected");
    selectedMaskBitmapId_ = addPicture("picMSelectedMask");
    tabBitmapId_ = addPicture("picTabje");
    tabMaskBitmapId_ = addPicture("picTabjeMask");
    tabGreyBitmapId_ = addPicture("picTabjeGrey");
    tooltipBitmapId_ = addPicture("picTooltip");

    // Stretched to 5000 px square so the background covers any control area up to that size.
    const std::int32_t background = lx_.AddLayer(backgroundBitmapId);
    lx_.SetLayerSize(background, kBackgroundSize, kBackgroundSize);
    // Tabs must exist before their captions, which are parented to the tab layers.
    buildTabs();
    SetTabCaptions("ENG");
    buildItemArea();
}

std::int32_t PaletteScene::addPicture(const char* name) {
    // A name maps to an embedded file, e.g. picTabje gives ravelle/picTabje.bmp.
    const auto bytes = artwork::embeddedPicture("ravelle/" + std::string(name) + ".bmp");
    const com::ComPtr<platform::ui::IPicture> picture =
        platform::ui::makePictureObject(platform::ui::decodePicture(bytes));
    return lx_.AddBitmap(picture.get());
}

void PaletteScene::buildTabs() {
    for (std::int32_t tab = 1; tab <= kTabCount; ++tab) {
        // Tab 1 starts shown, with the full-colour bitmap and the higher priority; the others use
        // the grey bitmap, and all tabs share one mask.
        const std::int32_t layer =
            lx_.AddLayerBitmapAndAlpha(tab == 1 ? tabBitmapId_ : tabGreyBitmapId_, tabMaskBitmapId_);
        tabLayerIds_[std::size_t(tab - 1)] = layer;
        // Example: tab 3 sits at x 140.
        lx_.MoveLayer(layer, (tab - 1) * kTabSpacing, 0);
        lx_.SetLayerRenderMode(layer, layrix::LX_BLEND_PREMULTIPLIED);
        lx_.SetLayerPriorityWithinParent(layer, tab == 1 ? kShownTabPriority : kOtherTabPriority);
    }
}

void PaletteScene::buildItemArea() {
    // The outer group clips to the item area and sits at kItemAreaTop below the tabs; the inner
    // group is the one that moves between tabs.
    itemAreaLayerId_ = lx_.AddLayerGroup();
    lx_.SetLayerSize(itemAreaLayerId_, kItemAreaWidth, kItemAreaHeight);
    lx_.SetLayerPriorityWithinParent(itemAreaLayerId_, kItemAreaPriority);
    lx_.SetLayerClipping(itemAreaLayerId_, true);
    lx_.MoveLayer(itemAreaLayerId_, 0, kItemAreaTop);

    itemPagesLayerId_ = lx_.AddLayerGroup();
    lx_.SetLayerParent(itemPagesLayerId_, itemAreaLayerId_);

    imagesLayerId_ = lx_.AddLayerBitmapAndAlpha(imagesBitmapId_, imagesMaskBitmapId_);
    lx_.SetLayerRenderMode(imagesLayerId_, layrix::LX_BLEND_PREMULTIPLIED);
    lx_.SetLayerParent(imagesLayerId_, itemPagesLayerId_);
    lx_.SetLayerPriorityWithinParent(imagesLayerId_, kImagesPriority);

    hoverLayerId_ = lx_.AddLayerBitmapAndAlpha(hoverBitmapId_, hoverMaskBitmapId_);
    lx_.SetLayerRenderMode(hoverLayerId_, layrix::LX_BLEND_PREMULTIPLIED);
    // The frame starts at kNoHover, kNoHover, the same value hideHover later stores as its cell.
    lx_.MoveLayer(hoverLayerId_, kNoHover, kNoHover);
    lx_.SetLayerParent(hoverLayerId_, itemPagesLayerId_);
    lx_.SetLayerPriorityWithinParent(hoverLayerId_, kHoverPriority);
}

void PaletteScene::ShowTab(std::int32_t tab) {
    // Example: tab 3 moves the group up by two item-area heights, bringing that tab's items into
    // the clipped window, while tab 1 puts it at 0.
    lx_.MoveLayer(itemPagesLayerId_, 0, (tab - 1) * -kItemAreaHeight);
    lx_.RefreshLayer(itemAreaLayerId_);
}

// Where two tabs overlap both hear the press; the one raised last, drawn on
// top, wins in the end.
bool PaletteScene::clickTab(std::int32_t layerId) {
    std::int32_t hit = 0;
    for (std::int32_t tab = 1; tab <= kTabCount; ++tab)
        if (TabLayerID(tab) == layerId) hit = tab;
    // A layer that is no tab returns false and changes nothing.
    if (hit == 0) return false;
    for (std::int32_t tab = 1; tab <= kTabCount; ++tab) {
        const std::int32_t layer = TabLayerID(tab);
        // Every tab is redrawn, not just the old and new ones, since the previously shown tab is
        // not tracked.
        lx_.SetLayerBitmap(layer, tab == hit ? tabBitmapId_ : tabGreyBitmapId_);
        lx_.SetLayerPriorityWithinParent(layer, tab == hit ? kShownTabPriority : kOtherTabPriority);
        lx_.RefreshLayer(layer);
    }
    ShowTab(hit);
    return true;
}

// The old cell is wiped before the image moves, since refreshing only the
// new cell would leave the image at the old one on screen.
void PaletteScene::placeHover(std::int32_t column, std::int32_t row) {
    // On the same cell the hide step is skipped and the frame is simply redrawn in place.
    if (column != hoverColumn_ || row != hoverRow_) {
        lx_.SetLayerVisibility(hoverLayerId_, layrix::LX_VIS_HIDE);
        lx_.RefreshLayer(hoverLayerId_);
    }
    lx_.MoveLayer(hoverLayerId_, column * kCellWidth, row * kCellHeight);
    lx_.SetLayerVisibility(hoverLayerId_, layrix::LX_VIS_INHERIT);
    lx_.RefreshLayer(hoverLayerId_);
    hoverColumn_ = column;
    hoverRow_ = row;
}

void PaletteScene::hideHover() {
    lx_.SetLayerVisibility(hoverLayerId_, layrix::LX_VIS_HIDE);
    lx_.RefreshLayer(hoverLayerId_);
    hoverColumn_ = kNoHover;
    hoverRow_ = kNoHover;
}

void PaletteScene::ClearNoteText() {
    // Zero stands for no tooltip, so calling this twice, or before any tooltip exists, does
    // nothing.
    if (noteTextLayerId_ != 0) {
        lx_.SetLayerVisibility(noteTextLayerId_, layrix::LX_VIS_HIDE);
        lx_.RefreshLayer(noteTextLayerId_);
        lx_.RemoveAllSubLayers(noteTextLayerId_);
        lx_.RemoveLayer(noteTextLayerId_);
        noteTextLayerId_ = 0;
    }
    if (noteTextBitmapId_ != 0) {
        lx_.RemoveBitmap(noteTextBitmapId_);
        noteTextBitmapId_ = 0;
    }
}

void PaletteScene::RedrawNoteText(std::int32_t x, std::int32_t y, const std::string& txt) {
    ClearNoteText();
    // The text is rendered first so that its measured size can set the frame. Example: text 60 by
    // 14 gives a 64 by 16 frame at x + 10, y + 10, with the text inset by 2 and 1.
    noteTextBitmapId_ = lx_.AddBitmapText(txt, "Arial", 10, false, false, false);
    noteTextLayerId_ = lx_.AddLayer(tooltipBitmapId_);
    const std::int32_t width = lx_.GetBitmapWidth(noteTextBitmapId_);
    const std::int32_t height = lx_.GetBitmapHeight(noteTextBitmapId_);
    lx_.MoveLayer(noteTextLayerId_, x + 10, y + 10);
    lx_.SetLayerSize(noteTextLayerId_, width + 4, height + 2);
    lx_.SetLayerPriorityWithinParent(noteTextLayerId_, kTooltipPriority);
    lx_.SetLayerBorder(noteTextLayerId_, true, 1, layrix::LX_BORDER_SOLID, 0);
    const std::int32_t text = lx_.AddLayer(noteTextBitmapId_);
    lx_.MoveLayer(text, 2, 1);
    lx_.SetLayerParent(text, noteTextLayerId_);
    // Stencil mode with the effect colour draws the text's shape in kTooltipTextColour over the
    // tooltip bitmap.
    lx_.SetLayerRenderMode(text, layrix::LX_BLEND_STENCIL);
    lx_.SetLayerEffectColor(text, kTooltipTextColour);
    lx_.RefreshLayer(noteTextLayerId_);
}

void PaletteScene::removeTabCaption(std::size_t index) {
    // Zero ids mean there is nothing to remove, which lets SetTabCaptions call this on first use
    // as well.
    if (tabTextLayerIds_[index] != 0) {
        lx_.RemoveLayer(tabTextLayerIds_[index]);
        tabTextLayerIds_[index] = 0;
    }
    if (tabTextBitmapIds_[index] != 0) {
        lx_.RemoveBitmap(tabTextBitmapIds_[index]);
        tabTextBitmapIds_[index] = 0;
    }
}

void PaletteScene::SetTabCaptions(std::string_view language) {
    for (std::int32_t tab = 1; tab <= kTabCount; ++tab) {
        const std::size_t index = std::size_t(tab - 1);
        removeTabCaption(index);
        const std::string caption(tabCaption(tab, language));
        const std::int32_t bitmap = lx_.AddBitmapText(caption, "Arial", 10, true, false, false);
        tabTextBitmapIds_[index] = bitmap;
        const std::int32_t layer = lx_.AddLayer(bitmap);
        tabTextLayerIds_[index] = layer;
        const std::int32_t width = lx_.GetBitmapWidth(bitmap);
        // Centres the caption: a 41 px wide text gives (81 - 41) / 2 = 20 px from the tab's left
        // edge.
        lx_.MoveLayer(layer, platform::toLong((kTabWidth - width) / 2.0), 1);
        // Parented to the tab layer, the caption moves with its tab.
        lx_.SetLayerParent(layer, TabLayerID(tab));
        lx_.SetLayerRenderMode(layer, layrix::LX_BLEND_STENCIL);
        lx_.SetLayerEffectColor(layer, kCaptionColour);
    }
    // One full refresh after all the tabs, rather than one per caption.
    lx_.Refresh();
}

std::int32_t PaletteScene::showHighlight(std::int32_t column, std::int32_t row) {
    // Each call makes a new layer, and only the returned id can take it away again through
    // removeHighlight.
    const std::int32_t layer = lx_.AddLayerBitmapAndAlpha(selectedBitmapId_, selectedMaskBitmapId_);
    lx_.SetLayerParent(layer, itemPagesLayerId_);
    lx_.MoveLayer(layer, column * kCellWidth, row * kCellHeight);
    lx_.RefreshLayer(layer);
    return layer;
}

void PaletteScene::removeHighlight(std::int32_t layerId) {
    // Hidden and refreshed before removal, so the cell is repainted without the highlight.
    lx_.SetLayerVisibility(layerId, layrix::LX_VIS_HIDE);
    lx_.RefreshLayer(layerId);
    lx_.RemoveLayer(layerId);
}

} // namespace ravelle
