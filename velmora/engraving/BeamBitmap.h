#pragma once
#include "velmora/engraving/Canvas.h"
#include "velmora/engraving/DrawnArea.h"

#include <cstdint>

namespace vl {

class clsAccConnection;

// Where a beam group stands on the page: the zoom (pixels per page unit),
// the bar's x, the staff's top line, the line's justification scale and
// the area the drawing shows (none: the beams are made whole).
struct BeamPlacement {
    float zoomin;
    double nX, nY, hstretch;
    const DrawnArea* shown = nullptr;
};

// The beams of a group rasterised pixel by pixel into one white-on-black
// bitmap, shown in black by one tinted layer under the voice-measure's
// group. The bitmap has room for the main beam and four secondary levels
// (4 × 52 + 35 page units) beside the main beam line; each beam is 35 page
// units thick, the secondary ones 52 apart toward the note heads. The beams
// start and end at the left edges of the outer stems. Of a group that
// reaches out of the area shown only the part in it is made, placed where
// that part of the whole bitmap lies, so that a beam over a bar of
// millions of pixels costs no more than the view; a group wholly outside
// makes nothing.
class BeamBitmap {
public:
    BeamBitmap(Canvas& canvas, const clsAccConnection& group, BeamPlacement at)
        : canvas_(canvas), group_(group), at_(at) {}

    // Stems up: the beams hang below the line. Answers the bitmap, or
    // kNoBitmap when there is nothing to draw.
    int32_t CreateBitmapAbove(int32_t groupLID) { return create(groupLID, true); }
    // Stems down: the beams lie above the line.
    int32_t CreateBitmapBelow(int32_t groupLID) { return create(groupLID, false); }

    static constexpr double kBeamThickness = 35;
    static constexpr double kLevelPitch = 52;
    static constexpr double kRoom = 243; // 4 × 52 + 35

private:
    struct Frame;
    // The rectangle of the whole bitmap that is made, in its pixels.
    struct Cut {
        int64_t left = 0, top = 0, right = 0, bottom = 0;
    };

    int32_t create(int32_t groupLID, bool above);
    void drawMainBeam(const Frame& f);
    void drawSecondaryBeams(const Frame& f);
    void fillColumns(const Frame& f, double firstPx, double lastPx, double offset);
    void fillColumn(const Frame& f, double px, int64_t column, double offset);

    Canvas& canvas_;
    const clsAccConnection& group_;
    BeamPlacement at_;
};

} // namespace vl
