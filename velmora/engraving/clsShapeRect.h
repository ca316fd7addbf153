#pragma once
#include "velmora/engraving/CornerShape.h"

namespace vl {

// The outline of a rectangle, a border of the given width in page units
// (at least one pixel) inside the rectangle between the corners. The whole
// rectangle is its area, not only the outline. The last field of its record
// is the border width.
class clsShapeRect final : public CornerShape {
public:
    clsShapeRect(const ShapeContext& context, int32_t nPageNr, double nXunits, double nYunits, double nX2units,
                 double nY2units, int32_t nBorderSize);

    static constexpr const char* kTypeName = "vl3.clsShapeRect";
    std::string ShapeTypeName() const override { return kTypeName; }

    int32_t BorderSize() const { return border_; }
    // The outline's width in pixels at a zoom.
    static int32_t borderPixels(int32_t borderUnits, float zoom);

private:
    int32_t drawMain(const PixelCorners& corners, float zoom, int32_t color) override;
    int32_t lastField() const override { return border_; }
    void checkLastField(int32_t value) const override;
    void takeLastField(int32_t value) override { border_ = value; }

    int32_t border_;
};

} // namespace vl
