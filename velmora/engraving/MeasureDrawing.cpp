/*
 * Draws a voice-measure's chords into the engraving. A whole-bar rest takes a short path that has
 * no tuplets. Otherwise the measure's tuplet collection is opened, each chord is drawn and offers
 * its tuplet marks, and then the collection is closed.
 */
#include "velmora/engraving/MeasureDrawing.h"

#include "velmora/engraving/ChordDrawing.h"
#include "velmora/engraving/MeasureEngraving.h"
#include "velmora/model/clsMaat.h"

#include "platform/lang/MessageService.h"

namespace vl {

void MeasureDrawing::RenderTo(clsLYXNoot& r, ChordResults* renderResults, TextResults* lTextGroup, int32_t parentLID,
                              double x, double y, int32_t color, int32_t colorCross, double hstretch, bool showRests,
                              double WUnits) {
    if (maat_.IsWholeRest()) {
        ChordDrawing({r, renderResults, nullptr, lTextGroup})
            .RenderTo3(maat_.GetAccoordItem(1), parentLID, x + WUnits / 2 - kWholeRestHalfWidth, y, color, colorCross);
        return;
    }
    clsMaatTuplets& tuplets = MeasureEngraving::of(maat_).tuplets;
    // Start and Finish bracket the loop, so every chord drawn in between can add to the tuplet
    // runs.
    tuplets.Start(r, parentLID);
    ChordDrawing chords({r, renderResults, &tuplets, lTextGroup});
    for (int32_t i = 1; i <= maat_.GetAccoordCount(); ++i) {
        const std::shared_ptr<clsAccoord>& chord = maat_.GetAccoordItem(i);
        if (!chord) {
            // A missing chord only raises a message and is skipped, so the rest of the measure is
            // still drawn.
            platform::msgBox(kMissingChord);
            continue;
        }
        if (chord->IsNote() || showRests)
            chords.RenderTo3(chord, parentLID, x + chord->XunitsInMeasure() * hstretch, y, color, colorCross);
    }
    tuplets.Finish();
}

} // namespace vl
