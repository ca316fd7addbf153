#pragma once
#include "velmora/engraving/AnchorShape.h"

namespace vl {

// One glyph of the glyph set with its top-left corner at the anchor, as
// the "Add point" tool places the augmentation dot. Its record is x, y,
// page and sign number, four Longs.
class clsShapeImage final : public AnchorShape {
public:
    clsShapeImage(const ShapeContext& context, int32_t nPageNr, double nXunits, double nYunits, int32_t nSignNr);

    static constexpr const char* kTypeName = "vl3.clsShapeImage";
    std::string ShapeTypeName() const override { return kTypeName; }
    void Draw(int32_t PageNr, bool HasGrab) override;
    void WriteTo(ravelle::ChunkWriter& x) const override;
    void ReadFrom(ravelle::ChunkReader& x) override;

    int32_t SignNr() const { return sign_; }

private:
    int32_t sign_;
};

} // namespace vl
