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
};

} // namespace vl
