#include "velmora/editor/DocumentScene.h"

#include "velmora/engraving/EngravingConstants.h"

#include "layrix/ILayrix.h"
#include "layrix/LayrixConstants.h"

#include <utility>

namespace vl {

namespace {

// The compositor's root layer: its place is the negated viewport origin.
constexpr int32_t kRootLayerOfScene = 0;

} // namespace

DocumentScene::DocumentScene(layrix::ILayrix& compositor) : compositor_(compositor) {}

// The kit removes its glyph bitmaps from the compositor, which is still there.
DocumentScene::~DocumentScene() { drawKit_.reset(); }

void DocumentScene::AddBackground() {
    const int32_t bitmap = compositor_.CreateBitmap(1, 1);
    backgroundLayerID_ = compositor_.AddLayer(bitmap);
    compositor_.MoveLayer(backgroundLayerID_, 0, 0);
    compositor_.SetLayerSize(backgroundLayerID_, kControlSize, kControlSize);
    compositor_.SetLayerRenderMode(backgroundLayerID_, layrix::LX_BLEND_FILL);
    compositor_.SetLayerEffectColor(backgroundLayerID_, kWhite);
}

void DocumentScene::MakeDrawKit(std::unique_ptr<PictureSource> pictures) {
    pictures_ = std::move(pictures);
    drawKit_ = std::make_unique<clsLYXNoot>(KitServices{resize_, *pictures_, keySigMacros_});
}

void DocumentScene::AddLayerGroups() {
    for (int32_t* group : {&pageGroupID_, &hoverGroupID_, &playbackGroupID_}) {
        *group = compositor_.AddLayerGroup();
        compositor_.MoveLayer(*group, kSceneOrigin, kSceneOrigin);
    }
}

// The background is a layer of the scene like the drawing, the size of the
// control: left where the scene starts, it would end 30000 pixels into a
// long line or a tall page, and the control would show black past that. It
// goes where the viewport goes, so that it lies behind the whole control.
void DocumentScene::PlaceViewport(int32_t x, int32_t y) {
    compositor_.SetViewportOrigin(x, y);
    compositor_.MoveLayer(backgroundLayerID_, x, y);
}

ScenePlacement DocumentScene::Placement() const {
    return {-compositor_.GetLayerXpos(kRootLayerOfScene),
            -compositor_.GetLayerYpos(kRootLayerOfScene),
            compositor_.GetLayerXpos(pageGroupID_),
            compositor_.GetLayerYpos(pageGroupID_),
            isShown(hoverGroupID_),
            isShown(playbackGroupID_)};
}

void DocumentScene::Place(const ScenePlacement& placement) {
    PlaceViewport(placement.viewportX, placement.viewportY);
    compositor_.MoveLayer(pageGroupID_, placement.pageGroupX, placement.pageGroupY);
    show(hoverGroupID_, placement.hoverVisible);
    show(playbackGroupID_, placement.playbackVisible);
}

// The window's groups show as the root does, which always shows.
bool DocumentScene::isShown(int32_t group) const {
    const int32_t visibility = compositor_.GetLayerVisibility(group);
    return visibility == layrix::LX_VIS_SHOW || visibility == layrix::LX_VIS_INHERIT;
}

// A hidden group hides its whole subtree: the preview and the cursor under
// it have visibilities of their own. A shown one is as the window made it.
void DocumentScene::show(int32_t group, bool shown) {
    compositor_.SetLayerVisibility(group, shown ? layrix::LX_VIS_INHERIT : layrix::LX_VIS_HIDEALL);
}

int32_t DocumentScene::AddPlaybackCursor(double x, double y, double width, double height) {
    const int32_t layer =
        drawKit_->DrawFiller2(playbackGroupID_, docBitmapIDs_[kPlaybackCursorBitmap], x, y, width, height, kWhite);
    compositor_.RefreshLayer(layer);
    return layer;
}

void DocumentScene::RemoveLayerShown(int32_t layer) {
    compositor_.SetLayerVisibility(layer, layrix::LX_VIS_HIDE);
    compositor_.RefreshLayer(layer);
    compositor_.RemoveLayer(layer);
}

} // namespace vl
