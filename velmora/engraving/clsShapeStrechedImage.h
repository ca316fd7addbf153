#pragma once
#include "velmora/engraving/CornerShape.h"

namespace vl {

// One of the document pictures (a slur or a hairpin, by its BitmapID)
// stretched over the rectangle between the corners and tinted like a
// glyph. Each drawing makes a new stretched copy of the picture, only as
// far as it lies in the area shown, and removes the one before, also when
// the shape is on another page. The last field of
// its record is the picture's BitmapID.
class clsShapeStrechedImage final : public CornerShape {
public:
    clsShapeStrechedImage(const ShapeContext& context, int32_t nPageNr, double nXunits, double nYunits, double nX2units,
                          double nY2units, int32_t nOriBID);
    // Releases the stretched copy; the layers go with the window's redraw.
    ~clsShapeStrechedImage() override;
    clsShapeStrechedImage(const clsShapeStrechedImage&) = delete;
    clsShapeStrechedImage& operator=(const clsShapeStrechedImage&) = delete;

    static constexpr const char* kTypeName = "vl3.clsShapeStrechedImage";
    std::string ShapeTypeName() const override { return kTypeName; }

    int32_t SourceBitmap() const { return source_; }
    int32_t StretchedBitmap() const { return stretched_; }

private:
    int32_t drawMain(const PixelCorners& corners, float zoom, int32_t color) override;
    void removeOwnDrawing() override { removeBitmap(stretched_); }
    int32_t lastField() const override { return source_; }
    void checkLastField(int32_t value) const override;
    void takeLastField(int32_t value) override { source_ = value; }

    int32_t source_;
    int32_t stretched_ = kNoBitmap;
};

} // namespace vl
