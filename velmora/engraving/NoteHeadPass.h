#pragma once
#include <cstdint>

namespace vl {

class Canvas;
struct GlyphSet;

// The filled and the open note head, computed pixel by pixel at the set's
// zoom: an ellipse of 100 by 50 units whose long axis rises to the right at
// about 30°, and the same with a 90 by 30 hole. Each is cropped to the
// head's extent from the top-left corner, so the head's centre lies
// headCentre pixels from the left and from the top.
class NoteHeadPass {
public:
    explicit NoteHeadPass(Canvas& canvas) : canvas_(canvas) {}
    void run(GlyphSet& set);

    // The side of the square the heads are computed on: wide enough for the
    // head at any zoom.
    static int32_t canvasSide(float zoom);

private:
    Canvas& canvas_;
};

} // namespace vl
