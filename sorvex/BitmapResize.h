#pragma once
#include "sorvex/IKnacks.h"

#include <cstdint>

// The box-filter resize of a compositor bitmap into a new bitmap of the
// same compositor. Sizes and sampling positions are worked out in single
// precision; each target pixel averages four source samples, at the top-left
// and at the centre of its footprint in the source, so shrinking averages a
// 2 x 2 spread of source pixels and enlarging repeats them with soft edges.
// Samples outside the source read black.
//
// The compositor's sizes and the new bitmap are asked for by name, its
// pixels are read and written through ILayrix.
namespace sorvex {

// The new BitmapID: w x h scaled by horzoom x verzoom (truncated), one row
// high when singleRow (sampled as the full height would be). 0 for a null
// compositor; kNoBitmap when the object offers no ILayrix or the new bitmap
// cannot be made, in which case no pixel of the compositor is touched.
std::int32_t resizeBitmap(com::IDispatch* compositor, std::int32_t bitmapNr, float horzoom, float verzoom,
                          bool singleRow);

// A rectangle of a resized bitmap, in its pixels.
struct ResizedPart {
    std::int32_t left, top, width, height;
};

// The part of what resizeBitmap makes (not single-row) inside the
// rectangle, cut to it, with the same pixels: a picture stretched far past
// what is shown costs no more than the part shown.
std::int32_t resizeBitmapPart(com::IDispatch* compositor, std::int32_t bitmapNr, float horzoom, float verzoom,
                              ResizedPart part);

} // namespace sorvex
