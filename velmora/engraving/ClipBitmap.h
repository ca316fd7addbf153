#pragma once
#include <cstdint>

namespace vl {

class Canvas;

// A new bitmap of width × height holding the top-left corner of the source:
// pixel (x, y) of the result is pixel (x, y) of the source, black where the
// rectangle reaches past it. The source stays; the caller owns the result.
int32_t ClipBitmap(Canvas& canvas, int32_t sourceId, int32_t width, int32_t height);

} // namespace vl
