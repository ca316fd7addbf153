/*
 * Copies the top-left rectangle of a source bitmap into a new bitmap, one pixel at a time through
 * the canvas.
 */
#include "velmora/engraving/ClipBitmap.h"

#include "velmora/engraving/Canvas.h"

namespace vl {

int32_t ClipBitmap(Canvas& canvas, int32_t sourceId, int32_t width, int32_t height) {
    const int32_t clipped = canvas.CreateBitmap(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) canvas.SetPixelBitmap(clipped, x, y, canvas.GetPixelBitmap(sourceId, x, y));
    return clipped;
}

} // namespace vl
