#pragma once
#include "velmora/engraving/ChordDrawing.h"

namespace vl {

// A rest: its glyph with its top-left corner at (x, y), the staff's top
// line, then its dots to the right of the glyph at the height of the
// second space, and its lyric centred under the glyph.
class RestDrawing {
public:
    explicit RestDrawing(const ChordSinks& sinks) : sinks_(sinks) {}

    void draw(const std::shared_ptr<clsAccoord>& rest, int32_t parentLID, double x, double y, int32_t color);

private:
    const ChordSinks& sinks_;
};

} // namespace vl
