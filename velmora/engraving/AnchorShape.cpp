/*
 * Implements a shape that sits at one anchor point. Drags move its position by deltas, its two
 * layers answer hits and pointer queries, and its anchor is written as x, y and page at the head
 * of a record. readAnchor returns a plain value that takeAnchor applies later, so a record can be
 * read in full before the shape changes.
 */
#include "velmora/engraving/AnchorShape.h"

#include "velmora/engraving/ShapeRecords.h"

#include "ravelle/ChunkStream.h"

namespace vl {

AnchorShape::AnchorShape(const ShapeContext& context, int32_t pageNr, double x, double y)
    : ShapeBase(context, pageNr), x_(x), y_(y) {}

// The layers no longer exist after clearing, so their ids are forgotten and later hits cannot
// match them.
void AnchorShape::Cleared() {
    grab_ = kNoLayer;
    main_ = kNoLayer;
}

void AnchorShape::MButtonDownLayer(int32_t LayerID) {
    // Without the kNoLayer check, a LayerID of kNoLayer would match a layer id that was never set.
    if (LayerID != kNoLayer && (LayerID == grab_ || LayerID == main_)) startDragging();
}

int32_t AnchorShape::GetMousePointer() {
    return pointerIsOn(grab_) || pointerIsOn(main_) ? pointer::kMove : pointer::kDefault;
}

void AnchorShape::moveBy(double dx, double dy) {
    x_ += dx;
    y_ += dy;
}

void AnchorShape::removeLayers() {
    removeLayer(grab_);
    removeLayer(main_);
}

void AnchorShape::writeAnchor(ravelle::ChunkWriter& x) const {
    shaperecord::writeCoordinate(x, x_);
    shaperecord::writeCoordinate(x, y_);
    // The page follows both coordinates, which is the order readAnchor reads them back in.
    x.writeLong(page_);
}

AnchorShape::Anchor AnchorShape::readAnchor(ravelle::ChunkReader& x) {
    Anchor anchor{};
    anchor.x = shaperecord::readCoordinate(x, "x");
    anchor.y = shaperecord::readCoordinate(x, "y");
    anchor.page = x.readLong();
    return anchor;
}

void AnchorShape::takeAnchor(const Anchor& anchor) {
    x_ = anchor.x;
    y_ = anchor.y;
    page_ = anchor.page;
}

} // namespace vl
