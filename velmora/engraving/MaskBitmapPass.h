#pragma once
#include <cstdint>

namespace vl {

class Canvas;
struct GlyphSet;

// The small grey masks: the bar tint (0x404040) and nine opacity levels
// from 0 to 255 in eighths, each 4 × 4 and tiled where it is shown.
class MaskBitmapPass {
public:
    explicit MaskBitmapPass(Canvas& canvas) : canvas_(canvas) {}
    void run(GlyphSet& set);

private:
    int32_t filledSquare(int32_t grey);

    Canvas& canvas_;
};

} // namespace vl
