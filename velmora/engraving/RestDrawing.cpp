#include "velmora/engraving/RestDrawing.h"

#include "velmora/engraving/ChordLyric.h"
#include "velmora/engraving/EngravingConstants.h"
#include "velmora/engraving/PixelMath.h"
#include "velmora/engraving/RenderResultSinks.h"
#include "velmora/engraving/SignNumbers.h"
#include "velmora/engraving/clsLYXNoot.h"
#include "velmora/engraving/clsMaatTuplets.h"
#include "velmora/model/clsAccoord.h"

#include "platform/lang/Numeric.h"

namespace vl {

namespace {

// The first dot stands this far right of the rest, and this far below
// the rest's origin.
constexpr double kRestDotGap = 20, kRestDotDrop = 90;
// The range a tuplet bracket over a rest must clear.
constexpr double kTupletAbove = 150, kTupletBelow = 290;

} // namespace

void RestDrawing::draw(const std::shared_ptr<clsAccoord>& rest, int32_t parentLID, double x, double y, int32_t color) {
    clsLYXNoot& r = sinks_.r;
    const int32_t layer = r.DrawSign(parentLID, rest->SignNr(), x, y, color);
    if (sinks_.renderResults && layer != kNoLayer)
        sinks_.renderResults->AddNote(rest, ChordResults::kRestNoteNr, layer);
    const int32_t w = r.GetSignWUnits(rest->SignNr());
    for (int32_t k = 1; k <= rest->PeriodCount(); ++k)
        r.DrawSign(parentLID, sign::kDot, x + w + kRestDotGap + kDotPitch * (k - 1), y + kRestDotDrop, kBlack);
    if (sinks_.renderTuplets) sinks_.renderTuplets->AddTuplet(rest, x, y - kTupletAbove, y + kTupletBelow);
    if (sinks_.renderResults) sinks_.renderResults->AddAccoord(rest, x, x + w);
    drawChordLyric(sinks_, *rest, roundedLong(x + platform::intDiv(w, 2)), y, color);
}

} // namespace vl
