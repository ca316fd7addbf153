#pragma once
#include <cstdint>

namespace vl {

class clsMaat;
class clsLYXNoot;
class ChordResults;
class TextResults;

// Draws a voice-measure's chords at their synchronised places, scaled by
// the line's stretch from the bar's x, and marks its tuplet runs. A
// whole-bar rest is drawn centred in the bar, shown or not. Rests of a
// hidden voice are skipped. The beam grouping must run first.
class MeasureDrawing {
public:
    explicit MeasureDrawing(clsMaat& maat) : maat_(maat) {}

    void RenderTo(clsLYXNoot& r, ChordResults* renderResults, TextResults* lTextGroup, int32_t parentLID, double x,
                  double y, int32_t color, int32_t colorCross, double hstretch, bool showRests, double WUnits);

    static constexpr const char* kMissingChord = "vl.clsMaat method RenderTo() found an acc which is Nothing";
    // Half the width of a whole rest: it is centred by its left edge.
    static constexpr double kWholeRestHalfWidth = 40;

private:
    clsMaat& maat_;
};

} // namespace vl
