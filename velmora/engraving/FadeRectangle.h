#pragma once
#include "velmora/engraving/DrawTarget.h"

namespace vl {

// A rectangle with soft edges: one 1 × 1 layer per pixel of its box, each
// showing the opacity mask of how much of the pixel the rectangle covers,
// counted at eight sub-steps per pixel each way.
class FadeRectangle {
public:
    explicit FadeRectangle(DrawTarget target) : t_(target) {}

    void DrawColorRectFade(int32_t parentLID, int32_t color, double Xunits, double Yunits, double WUnits,
                           double Hunits);
    // Works out the same sub-steps and draws nothing.
    void DrawColorRectFade2(int32_t parentLID, int32_t color, double Xunits, double Yunits, double WUnits,
                            double Hunits);

private:
    // The first and last eighth of a pixel a run of units touches.
    struct SubSteps {
        int32_t first, last;
    };
    SubSteps subStepsOf(double units, double extentUnits) const;

    DrawTarget t_;
};

} // namespace vl
