#pragma once
#include "velmora/editor/EditingContext.h"
#include "velmora/editor/PrintRun.h"
#include "velmora/engraving/KeySigMacros.h"
#include "velmora/engraving/KnacksResizeService.h"
#include "velmora/engraving/PictureSource.h"
#include "velmora/engraving/clsLYXNoot.h"

#include <array>
#include <cstdint>
#include <memory>

namespace layrix {
class ILayrix;
}

namespace vl {

// The compositor scene of a document window: the document bitmaps it adds
// first, the white background behind the whole control, the layer groups of
// the page, the hover preview and the playback cursor, and the drawing kit
// whose glyph set draws into them, with the services it draws with. It is built once, in the order the
// window loads, and then changed only through the placements below. The
// compositor outlives it; the kit goes first, taking its bitmaps with it.
class DocumentScene {
public:
    static constexpr int kDocumentBitmaps = 7;
    using DocumentBitmaps = std::array<int32_t, kDocumentBitmaps>;
    // The size of the compositor control and where the groups stand in it.
    static constexpr int32_t kControlSize = 30000;
    static constexpr int32_t kSceneOrigin = kGroupOffset;

    explicit DocumentScene(layrix::ILayrix& compositor);
    ~DocumentScene();
    DocumentScene(const DocumentScene&) = delete;
    DocumentScene& operator=(const DocumentScene&) = delete;

    // Building: the bitmaps the window added (its pictures, in the order
    // documents number them), the background, the kit with the glyph
    // pictures it reads, the groups.
    void DocumentBitmapsAdded(const DocumentBitmaps& ids) { docBitmapIDs_ = ids; }
    void AddBackground();
    void MakeDrawKit(std::unique_ptr<PictureSource> pictures);
    void AddLayerGroups();

    bool HasDrawKit() const { return drawKit_ != nullptr; }
    clsLYXNoot& DrawKit() const { return *drawKit_; }
    const DocumentBitmaps& DocBitmapIDs() const { return docBitmapIDs_; }
    int32_t BackgroundLayerID() const { return backgroundLayerID_; }
    int32_t PageGroupID() const { return pageGroupID_; }
    int32_t HoverGroupID() const { return hoverGroupID_; }
    int32_t PlaybackGroupID() const { return playbackGroupID_; }
    EditingLayers Layers() const { return {pageGroupID_, hoverGroupID_, playbackGroupID_, docBitmapIDs_}; }
    layrix::ILayrix& Compositor() const { return compositor_; }

    // Sets the viewport origin with the white background kept behind the
    // whole control.
    void PlaceViewport(int32_t x, int32_t y);
    // Where the viewport and the page group stand and whether the hover
    // and playback groups show; Place puts all of it back.
    ScenePlacement Placement() const;
    void Place(const ScenePlacement& placement);

    // The playback cursor over the chord that sounds: document bitmap 6,
    // white, in the playback group; its layer.
    int32_t AddPlaybackCursor(double x, double y, double width, double height);
    // Hides a layer at once, then removes it.
    void RemoveLayerShown(int32_t layer);

private:
    bool isShown(int32_t group) const;
    void show(int32_t group, bool shown);

    layrix::ILayrix& compositor_;
    DocumentBitmaps docBitmapIDs_{};
    int32_t backgroundLayerID_ = 0;
    int32_t pageGroupID_ = 0;
    int32_t hoverGroupID_ = 0;
    int32_t playbackGroupID_ = 0;
    std::unique_ptr<PictureSource> pictures_;
    KnacksResizeService resize_;
    RavelleKeySigMacros keySigMacros_;
    std::unique_ptr<clsLYXNoot> drawKit_;
};

} // namespace vl
