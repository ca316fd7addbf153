/*
 * Draws one chord of notes through the sinks. draw first works out the head offsets and reports
 * the chord and its lyric, then draws the notes, then the stem. drawNotes records the y of the
 * first and last heads in firstHeadY_ and lastHeadY_. The stem drawers use these to place the stem
 * foot and length, and they offer a vertical range that a tuplet mark must clear. The stem
 * direction comes from ChordGeometry at draw time.
 */
#include "velmora/engraving/NoteChordDrawing.h"

#include "velmora/engraving/ChordLyric.h"
#include "velmora/engraving/EngravingConstants.h"
#include "velmora/engraving/PixelMath.h"
#include "velmora/engraving/RenderResultSinks.h"
#include "velmora/engraving/SignNumbers.h"
#include "velmora/engraving/clsAccLayoutCrossesMoles.h"
#include "velmora/engraving/clsLYXNoot.h"
#include "velmora/engraving/clsMaatTuplets.h"
#include "velmora/model/clsAccoord.h"

#include "platform/lang/Numeric.h"

namespace vl {

namespace {

// Each ledger run starts 25 units left of its head and is 150 wide.
constexpr double kLedgerLeft = 25, kLedgerWidth = 150;
// A head's dots stand this far below the head's top.
constexpr double kHeadDotDrop = 25;
// Where stems attach: up at the right of the heads, from 32 below the
// lowest head's top; down at the left, from 68 below the highest head's top.
constexpr double kStemUpX = 88, kStemDownX = 5;
constexpr double kStemUpFoot = 32, kStemDownFoot = 68;
constexpr double kFlagPitch = 50, kDownFlagHeight = 210;
// The range a tuplet mark must clear above and below the chord.
constexpr double kTupletClear = 150, kTupletAboveUpStem = 185, kTupletAboveDownStem = 255;

} // namespace

NoteChordDrawing::NoteChordDrawing(const ChordSinks& sinks, const std::shared_ptr<clsAccoord>& chord)
    : sinks_(sinks), chord_(chord) {}

void NoteChordDrawing::draw(int32_t parentLID, double x, double y, int32_t color, int32_t colorCross) {
    const clsAccoord& chord = *chord_;
    if (chord.GetNoteCount() == 0) return;
    // Offsets are worked out once per draw, and drawNotes reads them by note index.
    heads_ = HeadOffsets::of(chord);
    const double xL = x + heads_.xL, xR = x + heads_.xR;
    if (sinks_.renderResults) sinks_.renderResults->AddAccoord(chord_, xL, xR);
    // The lyric is centred between the outer head edges. Example: xL 100 and xR 190 give 145.
    drawChordLyric(sinks_, chord, platform::intDiv(roundedLong(xL + xR), 2), y, color);
    drawNotes(parentLID, x, y, color, colorCross);
    if (!chord.UseStick()) {
        // A chord with no stem still offers a tuplet range, measured about its heads.
        offerTuplet(x + kStemUpX, firstHeadY_ - kTupletClear, lastHeadY_ + kTupletClear);
        return;
    }
    if (ChordGeometry(chord).CalcStickDir() == ChordGeometry::kStemUp)
        drawStemUp(parentLID, x, y);
    else
        drawStemDown(parentLID, x, y);
}

void NoteChordDrawing::drawNotes(int32_t parentLID, double x, double y, int32_t color, int32_t colorCross) {
    const clsAccoord& chord = *chord_;
    clsLYXNoot& r = sinks_.r;
    const int32_t head = chord.NoteOpen() ? sign::kOpenHead : sign::kFilledHead;
    const double xL = x + heads_.xL, xR = x + heads_.xR;
    clsAccLayoutCrossesMoles columns;
    const int32_t count = chord.GetNoteCount();
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t n = chord.GetNoteItem(i);
        // Offsets are zero-based, while notes are numbered from 1.
        const double d = heads_.offsets[size_t(i - 1)];
        const double hy = y + ChordGeometry::headTop(n);
        const int32_t layer = r.DrawSign(parentLID, head, x + d, hy, color);
        if (sinks_.renderResults && layer != kNoLayer) sinks_.renderResults->AddNote(chord_, n, layer);
        r.DrawBarExtensionSimple(parentLID, x + d - kLedgerLeft, y, kLedgerWidth, n);
        const int32_t shown = chord.ShowCross(i);
        // The accidental's x comes from columns, which gets every note of the chord in turn,
        // starting from xL.
        r.DrawPreNote(parentLID, shown, xL + columns.Add(n, shown), y, n, colorCross);
        for (int32_t k = 1; k <= chord.PeriodCount(); ++k)
            r.DrawSign(parentLID, sign::kDot, xR + kDotPitch * k, hy + kHeadDotDrop, kBlack);
        // The stem code treats the first head as the top head and the last as the bottom: the
        // unbeamed length is lastHeadY_ - firstHeadY_ plus the reach.
        if (i == 1) firstHeadY_ = hy;
        if (i == count) lastHeadY_ = hy;
    }
}

void NoteChordDrawing::drawStemUp(int32_t parentLID, double x, double y) {
    const clsAccoord& chord = *chord_;
    const double foot = lastHeadY_ + kStemUpFoot;
    // A beamed stem runs from the foot up to y + EndOfStickY. Example: lastHeadY_ 300 gives a foot
    // at 332; with y 0 and EndOfStickY 100 the length is 232 and the top is 100.
    const double length = chord.EndOfStickY() != 0 ? foot - (y + chord.EndOfStickY())
                                                   : (lastHeadY_ - firstHeadY_) + ChordGeometry::kStemReach;
    const double top = foot - length;
    sinks_.r.DrawMeasureEnd(parentLID, x + kStemUpX, top, length, kBlack, false);
    offerTuplet(x + kStemUpX, top - kTupletAboveUpStem, foot + kTupletClear);
    // Flags hidden (for example by beaming) leave just the stem.
    if (!chord.ShowFlags()) return;
    for (int32_t k = 1; k <= chord.FlagCount(); ++k)
        sinks_.r.DrawSign(parentLID, sign::kFlagOfUpStem, x + kStemUpX, top + kFlagPitch * (k - 1), kBlack);
}

void NoteChordDrawing::drawStemDown(int32_t parentLID, double x, double y) {
    const clsAccoord& chord = *chord_;
    const double foot = firstHeadY_ + kStemDownFoot;
    // Mirror of the up stem: it runs from the foot under the top head down to the beam line, or by
    // the span of the heads plus the reach.
    const double length = chord.EndOfStickY() != 0 ? (y + chord.EndOfStickY()) - foot
                                                   : (lastHeadY_ - firstHeadY_) + ChordGeometry::kStemReach;
    const double bottom = foot + length;
    sinks_.r.DrawMeasureEnd(parentLID, x + kStemDownX, foot, length, kBlack, false);
    offerTuplet(x + kStemDownX, foot - kTupletAboveDownStem, bottom + kTupletClear);
    if (!chord.ShowFlags()) return;
    for (int32_t k = 1; k <= chord.FlagCount(); ++k)
        sinks_.r.DrawSign(parentLID, sign::kFlagOfDownStem, x + kStemDownX,
                          bottom - kDownFlagHeight - kFlagPitch * (k - 1), kBlack);
}

void NoteChordDrawing::offerTuplet(double x, double top, double bottom) {
    // The offer is dropped when no tuplet sink is attached.
    if (sinks_.renderTuplets) sinks_.renderTuplets->AddTuplet(chord_, x, top, bottom);
}

} // namespace vl
