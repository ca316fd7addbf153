#pragma once
#include "velmora/engraving/DrawTarget.h"

#include <string>

namespace vl {

// A tooltip box at a pixel position: black Arial text on the tooltip
// background, framed in black, 10 pixels right of and below the point. At
// most one tooltip text bitmap lives at a time: each tooltip replaces the
// previous one's, so the caller clears the previous tooltip's layers first.
class Tooltip {
public:
    // textBitmap is the kit's current tooltip text bitmap (kNoBitmap for
    // none); it is replaced.
    Tooltip(DrawTarget target, int32_t& textBitmap) : t_(target), textBitmap_(textBitmap) {}
    void DrawTooltip(int32_t parentLID, int32_t x, int32_t y, const std::string& txt);

private:
    DrawTarget t_;
    int32_t& textBitmap_;
};

} // namespace vl
