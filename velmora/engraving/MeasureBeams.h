#pragma once
#include "velmora/engraving/Canvas.h"
#include "velmora/engraving/DrawnArea.h"

#include <cstdint>
#include <memory>

namespace vl {

class clsMaat;

// The beam grouping of a voice-measure: its flagged chords joined in runs
// within one beat, each run of two or more a beam group that settles its
// stems and draws its beams. A flagged chord alone keeps its flags and an
// automatic stem. Each grouping replaces the groups of the last one; a
// chord that was beamed and now belongs to no group (it lost its flags)
// loses the stem end and direction the old group gave it.
class MeasureBeams {
public:
    explicit MeasureBeams(clsMaat& maat) : maat_(maat) {}

    // Layrix1 is the canvas the beams are drawn in, kept by the groups;
    // groupLID the layer group of the voice-measure; zoomin the kit's zoom;
    // x and y the bar's x and the staff's top line; hstretch the line's
    // scale; ovDir the stem direction forced on the voice (0 automatic);
    // breakAtFixedSec the beat length in ticks at which beams break; shown
    // the area the drawing shows, outside which no beam is made.
    void CalcBeams(const std::shared_ptr<Canvas>& Layrix1, int32_t groupLID, float zoomin, double x, double y,
                   double hstretch, int32_t ovDir, int32_t breakAtFixedSec, const DrawnArea* shown = nullptr);

    // What the last grouping and drawing keep with the voice-measure (the
    // beam groups with their bitmaps, the tuplet collection), once the
    // layers that showed them are gone. The chords stay as the grouping
    // left them, stems and hidden flags, so the next grouping knows which
    // were beamed.
    void Release();

private:
    clsMaat& maat_;
};

} // namespace vl
