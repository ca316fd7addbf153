#pragma once
#include "velmora/engraving/DrawTarget.h"

namespace vl {

// A grab handle: a dark blue 8 × 8 square with a white edge beside a point,
// on the document window's bitmap 0, repainted at once. mode 1 to 8 puts
// the point at the handle's corners and edge middles (1 bottom-right, 5 the
// centre, 8 top edge middle); any other mode at its top-left corner.
class GrabBlock {
public:
    explicit GrabBlock(DrawTarget target) : t_(target) {}
    int32_t DrawGrabBlock(int32_t parentLID, double Xunits, double Yunits, int32_t mode);

    static constexpr int32_t kSide = 8;
    static constexpr int32_t kFillColor = 0x800000;
    static constexpr int32_t kEdgeColor = 0xFFFFFF;

private:
    DrawTarget t_;
};

} // namespace vl
