#pragma once
#include "velmora/engraving/DrawTarget.h"

namespace vl {

// One glyph of the set as a layer, placed by its top-left corner and tinted
// with a colour (-1 the kit's default green). A sign number outside 0 to
// 105 raises subscript out of range; a sign the set does not hold is
// reported ("Drawing a Sign that doesn't exist.") and draws nothing.
class SignPlacer {
public:
    explicit SignPlacer(DrawTarget target) : t_(target) {}

    // The layer, or kNoLayer for a missing sign.
    int32_t DrawSign(int32_t parentLID, int32_t SignNr, double Xunits, double Yunits, int32_t color);
    // The sign repeated down Hunits; reports a missing sign in the error
    // window.
    void DrawSignVTiled(int32_t parentLID, int32_t SignNr, double Xunits, double Yunits, double Hunits, int32_t color);

    static constexpr const char* kMissingSign = "Drawing a Sign that doesn't exist.";
    static constexpr int16_t kMissingSignError = 4;

private:
    int32_t place(int32_t bitmapId, int32_t parentLID, double Xunits, double Yunits, int32_t color);

    DrawTarget t_;
};

// The source width of a sign's picture, which is its width in page units;
// 0 for signs without a picture. Raises subscript out of range outside 0 to
// 105.
int32_t signWidthUnits(const GlyphSet& set, int32_t SignNr);

} // namespace vl
