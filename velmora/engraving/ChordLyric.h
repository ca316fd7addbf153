#pragma once
#include "velmora/engraving/ChordDrawing.h"

#include <cstdint>

namespace vl {

// The lyric under a chord: centred on centreX, its top 402 page units below
// the staff's top line y, in the chord's colour. Nothing without a lyric or
// without texts to draw it into.
void drawChordLyric(const ChordSinks& sinks, const clsAccoord& chord, int32_t centreX, double y, int32_t color);

} // namespace vl
