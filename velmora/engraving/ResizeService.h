#pragma once
#include <cstdint>

namespace vl {

class Canvas;

// Scaled copies of a canvas bitmap, made in the same canvas: the program's
// is the graphics library's resize class, working on the compositor
// control itself. The source stays; the caller owns the new bitmap.
class ResizeService {
public:
    virtual ~ResizeService() = default;
    // trunc(w × zoom) by trunc(h × zoom) pixels, or one row high when
    // vtiled (for pictures that are repeated downwards).
    virtual int32_t ResizeBitmap(Canvas& canvas, int32_t bitmapId, bool vtiled, float zoom) = 0;
    // trunc(w × horzoom) by trunc(h × verzoom) pixels.
    virtual int32_t ResizeBitmap2(Canvas& canvas, int32_t bitmapId, float horzoom, float verzoom) = 0;
    // The part of what ResizeBitmap2 makes inside the rectangle from
    // (left, top), cut to it, with the same pixels; only the part is made.
    virtual int32_t ResizeBitmap2Part(Canvas& canvas, int32_t bitmapId, float horzoom, float verzoom, int32_t left,
                                      int32_t top, int32_t width, int32_t height) = 0;
};

} // namespace vl
