/*
 * Tracks a pointer drag for a shape. startDragging arms the drag. Each move turns the pixel
 * difference since the last position into page units, moves the shape and redraws it with handles.
 * A release, or the next press, reports a change only when some step moved the shape.
 */
#include "velmora/engraving/ShapeBase.h"

#include "velmora/engraving/Canvas.h"
#include "velmora/engraving/clsLYXNoot.h"

#include "platform/lang/Numeric.h"

namespace vl {

ShapeBase::ShapeBase(const ShapeContext& context, int32_t pageNr) : where_(context), page_(pageNr) {}

void ShapeBase::MouseButtonDownLayer0(int32_t mXpos, int32_t mYpos) {
    // A drag whose release never arrived ends here.
    if (dragging_ && moved_) reportChange();
    // The press position becomes the reference that the first move of the next drag is measured
    // from.
    lastX_ = mXpos;
    lastY_ = mYpos;
    dragging_ = false;
}

void ShapeBase::MouseMoveLayer0(int32_t mXpos, int32_t mYpos) {
    if (!dragging_) return;
    const float dx = where_.kit.GetXUnits(platform::subChecked(mXpos, lastX_));
    const float dy = where_.kit.GetYUnits(platform::subChecked(mYpos, lastY_));
    moveBy(dx, dy);
    // Once any step is non-zero, moved_ stays true, so a drag that comes back to its start is
    // still reported.
    moved_ = moved_ || dx != 0 || dy != 0;
    Draw(page_, true);
    lastX_ = mXpos;
    lastY_ = mYpos;
}

void ShapeBase::StopDragging() {
    if (dragging_) reportChange();
    dragging_ = false;
}

void ShapeBase::startDragging() {
    dragging_ = true;
    moved_ = false;
}

// The id is taken by reference and reset to kNoLayer, so removing it a second time does nothing.
void ShapeBase::removeLayer(int32_t& layerId) {
    if (layerId != kNoLayer) where_.canvas.RemoveLayer(layerId);
    layerId = kNoLayer;
}

const DrawnArea& ShapeBase::areaShown() const {
    if (where_.drawnArea) return *where_.drawnArea;
    if (const DrawnArea* kitArea = where_.kit.drawnArea()) return *kitArea;
    return kStartingPage;
}

void ShapeBase::removeBitmap(int32_t& bitmapId) {
    if (bitmapId != kNoBitmap) where_.canvas.RemoveBitmap(bitmapId);
    bitmapId = kNoBitmap;
}

bool ShapeBase::pointerIsOn(int32_t layerId) { return where_.canvas.MouseIsOnLayer(layerId); }

void ShapeBase::reportChange() {
    // Without a shared flag from NewDirty, a change goes unreported.
    if (changed_) changed_->Change(true);
}

} // namespace vl
