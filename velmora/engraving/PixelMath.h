#pragma once
#include <cstdint>

// Page units to pixels. The zoom is a single-precision number of pixels per
// page unit, and its exact float value decides where pixel edges fall (0.7f
// is below 0.7, so 10 units at zoom 0.7 floor to 6 pixels). Products with
// the zoom are taken in double precision, each edge is floored on its own,
// so rectangles that meet in page units meet in pixels.
namespace vl {

// Units times the zoom, in double precision.
inline double scaled(double units, float zoom) { return units * double(zoom); }

// The pixel of a position: the product floored, as a 32-bit integer
// (overflow error when it does not fit).
int32_t pixelOf(double units, float zoom);

// The pixels a run of units covers: from the floored start to the floored
// end, where the end is start and extent scaled separately and then added.
struct PixelSpan {
    int32_t first = 0;
    int32_t end = 0; // one past the last pixel
    int32_t length() const;
};
PixelSpan pixelSpan(double units, double extentUnits, float zoom);

// Whole numbers as the drawing needs them: half to even, floor and
// truncation, each as a 32-bit integer with the overflow error.
int32_t roundedLong(double value);
int32_t flooredLong(double value);
int32_t truncatedLong(double value);

// A product with the zoom rounded to single precision, as the glyph set
// keeps its metrics.
inline float singleProduct(float factor, float zoom) { return factor * zoom; }

} // namespace vl
