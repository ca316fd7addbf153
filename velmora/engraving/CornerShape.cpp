/*
 * Implements the two-corner shape around a table of eight handles. Drawing, dragging and the
 * pointer shape all read that table by index. Draw clears the previous drawing, then draws handles
 * and the main picture only on the shape's page. A press chooses what moveBy later moves. ReadFrom
 * reads and checks every field before changing any.
 */
#include "velmora/engraving/CornerShape.h"

#include "velmora/engraving/PixelMath.h"
#include "velmora/engraving/ShapeRecords.h"
#include "velmora/engraving/clsLYXNoot.h"

#include "platform/lang/Numeric.h"
#include "ravelle/ChunkStream.h"

namespace vl {

namespace {

constexpr int32_t kWholeShape = 0;

} // namespace

const std::array<CornerShape::Handle, CornerShape::kHandleCount>& CornerShape::handles() {
    using E = Edge;
    static const std::array<Handle, kHandleCount> table = {{
        {E::Low, E::Low, 1, pointer::kSizeUpLeft},
        {E::Middle, E::Low, 2, pointer::kSizeUpDown},
        {E::High, E::Low, 3, pointer::kSizeUpRight},
        {E::Low, E::Middle, 4, pointer::kSizeLeftRight},
        {E::High, E::Middle, 6, pointer::kSizeLeftRight},
        {E::Low, E::High, 7, pointer::kSizeUpRight},
        {E::Middle, E::High, 8, pointer::kSizeUpDown},
        // Placement 9 is no side of the point: the square's top-left
        // corner lies on it.
        {E::High, E::High, 9, pointer::kSizeUpLeft},
    }};
    return table;
}

CornerShape::CornerShape(const ShapeContext& context, int32_t pageNr, double x1, double y1, double x2, double y2)
    : ShapeBase(context, pageNr), x1_(x1), y1_(y1), x2_(x2), y2_(y2) {
    // No layers exist before the first Draw, so every handle starts as kNoLayer.
    handleLayers_.fill(kNoLayer);
}

// These are negative when a handle has been dragged past the opposite edge.
int32_t CornerShape::PixelCorners::width() const { return platform::subChecked(x2, x1); }
int32_t CornerShape::PixelCorners::height() const { return platform::subChecked(y2, y1); }

double CornerShape::across(Edge edge) const {
    switch (edge) {
    case Edge::Low: return x1_;
    // A middle is the mean of the corners: x1 100 and x2 300 put the middle handles at 200.
    case Edge::Middle: return (x1_ + x2_) / 2;
    default: return x2_;
    }
}

double CornerShape::down(Edge edge) const {
    switch (edge) {
    case Edge::Low: return y1_;
    case Edge::Middle: return (y1_ + y2_) / 2;
    default: return y2_;
    }
}

void CornerShape::Cleared() {
    // Only the identifiers are forgotten here; no layer is removed.
    handleLayers_.fill(kNoLayer);
    main_ = kNoLayer;
}

void CornerShape::Draw(int32_t PageNr, bool HasGrab) {
    // Removal comes before the page test, so drawing for another page leaves none of the shape
    // showing.
    for (int32_t& layer : handleLayers_) removeLayer(layer);
    removeLayer(main_);
    removeOwnDrawing();
    if (page_ != PageNr) return;
    if (HasGrab)
        for (int k = 0; k < kHandleCount; ++k) {
            const Handle& handle = handles()[size_t(k)];
            handleLayers_[size_t(k)] =
                where_.kit.DrawGrabBlock(where_.parentLID, across(handle.across), down(handle.down), handle.placement);
        }
    const float zoom = where_.kit.GetZoomin();
    // Each corner is scaled and truncated on its own, so widths come from the truncated corners.
    const PixelCorners corners{truncatedLong(scaled(x1_, zoom)), truncatedLong(scaled(y1_, zoom)),
                               truncatedLong(scaled(x2_, zoom)), truncatedLong(scaled(y2_, zoom))};
    main_ = drawMain(corners, zoom, colorFor(HasGrab));
}

void CornerShape::MButtonDownLayer(int32_t LayerID) {
    if (LayerID == kNoLayer) return;
    if (LayerID == main_) {
        dragPart_ = kWholeShape;
        startDragging();
    }
    for (int k = 0; k < kHandleCount; ++k)
        if (LayerID == handleLayers_[size_t(k)]) {
            // Handle k is stored as k + 1, so 0 can stand for the whole shape.
            dragPart_ = k + 1;
            startDragging();
        }
}

// The last layer under the pointer, in the order handles 1 to 8 and then
// the main layer, decides.
int32_t CornerShape::GetMousePointer() {
    int32_t wanted = pointer::kDefault;
    for (int k = 0; k < kHandleCount; ++k)
        if (pointerIsOn(handleLayers_[size_t(k)])) wanted = handles()[size_t(k)].pointer;
    if (pointerIsOn(main_)) wanted = pointer::kMove;
    return wanted;
}

void CornerShape::moveBy(double dx, double dy) {
    if (dragPart_ == kWholeShape) {
        x1_ += dx;
        x2_ += dx;
        y1_ += dy;
        y2_ += dy;
        return;
    }
    // A Middle edge matches neither test, so handle 2 changes y1 alone.
    const Handle& handle = handles()[size_t(dragPart_ - 1)];
    if (handle.across == Edge::Low) x1_ += dx;
    if (handle.across == Edge::High) x2_ += dx;
    if (handle.down == Edge::Low) y1_ += dy;
    if (handle.down == Edge::High) y2_ += dy;
}

void CornerShape::WriteTo(ravelle::ChunkWriter& x) const {
    for (double coordinate : {x1_, y1_, x2_, y2_}) shaperecord::writeCoordinate(x, coordinate);
    x.writeLong(page_);
    x.writeLong(lastField());
}

void CornerShape::ReadFrom(ravelle::ChunkReader& x) {
    const double x1 = shaperecord::readCoordinate(x, "x1");
    const double y1 = shaperecord::readCoordinate(x, "y1");
    const double x2 = shaperecord::readCoordinate(x, "x2");
    const double y2 = shaperecord::readCoordinate(x, "y2");
    const int32_t page = x.readLong();
    const int32_t last = x.readLong();
    // The check comes before any member changes, so a refused record leaves the shape as it was.
    checkLastField(last);
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    page_ = page;
    takeLastField(last);
}

} // namespace vl
