/*
 * Draws, writes and reads one glyph placed at an anchor. Draw removes its old layers before the
 * page test, so a shape on another page is left with no layers. ReadFrom takes nothing until both
 * fields are read and the sign checked.
 */
#include "velmora/engraving/clsShapeImage.h"

#include "velmora/engraving/ShapeRecords.h"
#include "velmora/engraving/clsLYXNoot.h"

#include "ravelle/ChunkStream.h"

namespace vl {

namespace {

constexpr int32_t kHandleUpLeft = 1; // the handle touches the anchor with its lower-right corner

} // namespace

clsShapeImage::clsShapeImage(const ShapeContext& context, int32_t nPageNr, double nXunits, double nYunits,
                             int32_t nSignNr)
    : AnchorShape(context, nPageNr, nXunits, nYunits), sign_(nSignNr) {}

void clsShapeImage::Draw(int32_t PageNr, bool HasGrab) {
    removeLayers();
    if (page_ != PageNr) return;
    clsLYXNoot& kit = where_.kit;
    if (HasGrab) grab_ = kit.DrawGrabBlock(where_.parentLID, x_, y_, kHandleUpLeft);
    main_ = kit.DrawSign(where_.parentLID, sign_, x_, y_, colorFor(HasGrab));
}

void clsShapeImage::WriteTo(ravelle::ChunkWriter& x) const {
    writeAnchor(x);
    // The sign follows the anchor, the order in which ReadFrom reads it back.
    x.writeLong(sign_);
}

void clsShapeImage::ReadFrom(ravelle::ChunkReader& x) {
    const Anchor anchor = readAnchor(x);
    const int32_t signNr = x.readLong();
    shaperecord::checkSign(signNr);
    takeAnchor(anchor);
    sign_ = signNr;
}

} // namespace vl
