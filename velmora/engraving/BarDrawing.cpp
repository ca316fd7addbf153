/*
 * Draws one staff of a bar. For staff groupnr, the voice-measures are items b+1 to
 * b+kVoicesPerStaff of the bar, with b = (groupnr - 1) * kVoicesPerStaff. RenderTo first lays a
 * changed bar out and forces the stems of voices 1 and 2. While a voice is being edited, it then
 * tints the bar by comparing each voice's length with a full bar. Finally each voice-measure works
 * out its beams and draws itself. hasVoice guards every access, because a bar may hold fewer
 * voice-measures than the staff number implies.
 */
#include "velmora/engraving/BarDrawing.h"

#include "velmora/engraving/BarLayout.h"
#include "velmora/engraving/ChordGeometry.h"
#include "velmora/engraving/EngravingConstants.h"
#include "velmora/engraving/MeasureBeams.h"
#include "velmora/engraving/MeasureDrawing.h"
#include "velmora/engraving/StaffLines.h"
#include "velmora/engraving/clsLYXNoot.h"
#include "velmora/model/clsSyncMaat.h"

namespace vl {

namespace {} // namespace

int32_t BarDrawing::voiceColor(int32_t voice) {
    switch (voice) {
    case 1: return 0x0000FF; // red
    case 2: return 0xFF00FF; // magenta
    case 3: return 0x018000; // green (0, 128, 1)
    case 4: return 0xFF8000; // blue (0, 128, 255)
    // Voice numbers outside 1 to 4 get black.
    default: return kBlack;
    }
}

// For example, with four voices per staff and groupnr 2, b is 4 and voice 3 is item 7, which
// exists only when the bar holds at least 7 voice-measures.
bool BarDrawing::hasVoice(int32_t b, int32_t voice) const { return b + voice <= bar_.GetMaatCount(); }

bool BarDrawing::isEmpty(int32_t b, int32_t voice) const {
    // A voice-measure that the bar does not hold counts as empty.
    return !hasVoice(b, voice) || bar_.GetMaatItem(b + voice)->IsEmpty();
}

int32_t BarDrawing::backgroundColor(int32_t b, int32_t MustBeDuration, int32_t DefMeasureColor) const {
    auto wholeRest = [&](int32_t voice) { return hasVoice(b, voice) && bar_.GetMaatItem(b + voice)->IsWholeRest(); };
    // Voice 1 is a whole rest and every other voice is a whole rest or empty, so the default
    // colour is returned without comparing any lengths.
    if (wholeRest(1) && (wholeRest(2) || isEmpty(b, 2)) && (wholeRest(3) || isEmpty(b, 3)) &&
        (wholeRest(4) || isEmpty(b, 4)))
        return DefMeasureColor;
    int32_t color = DefMeasureColor;
    // Voices are walked from 4 down to 1, so the lowest-numbered voice that misfits has the last
    // word. If voice 4 is too short and voice 2 is too long, the colour is green and then red. A
    // voice that fits leaves the colour as it is.
    for (int32_t voice = 4; voice >= 1; --voice) {
        if (!hasVoice(b, voice)) continue;
        const int32_t length = bar_.GetMaatItem(b + voice)->TotalDuration();
        // An unused voice has length 0; skipping it keeps that voice from marking the bar too
        // short.
        if (length == 0) continue;
        if (length > MustBeDuration) color = kTooLong;
        if (length < MustBeDuration) color = kTooShort;
    }
    return color;
}

void BarDrawing::RenderTo(const std::shared_ptr<Canvas>& Layrix1, clsLYXNoot& r, ChordResults* lResults,
                          TextResults* lTextGroup, int32_t parentLID, int32_t groupnr, double x, double y,
                          double hstretch, int32_t mode, double WUnits, int32_t MustBeDuration, int32_t DefMeasureColor,
                          int32_t breakAtFixedSec) {
    BarLayout(bar_).SyncIfNeeded();
    const int32_t b = (groupnr - 1) * clsSyncMaat::kVoicesPerStaff;
    // Only voices 2 to 4 are checked. When voice 1 is alone, both up and down stay 0 instead of
    // kStemUp and kStemDown.
    const bool severalVoices = !isEmpty(b, 2) || !isEmpty(b, 3) || !isEmpty(b, 4);
    const int32_t up = severalVoices ? ChordGeometry::kStemUp : 0;
    const int32_t down = severalVoices ? ChordGeometry::kStemDown : 0;
    if (hasVoice(b, 1)) bar_.GetMaatItem(b + 1)->AccoordenStickDirOverwrite(up);
    if (hasVoice(b, 2)) bar_.GetMaatItem(b + 2)->AccoordenStickDirOverwrite(down);

    // Mode 0 (all voices shown) draws no background tint.
    if (mode > 0)
        r.DrawColoredMeasure(parentLID, x, y, WUnits, StaffLines::kBarHeightUnits,
                             backgroundColor(b, MustBeDuration, DefMeasureColor));

    for (int32_t voice = 1; voice <= clsSyncMaat::kVoicesPerStaff; ++voice) {
        if (!hasVoice(b, voice)) continue;
        clsMaat& maat = *bar_.GetMaatItem(b + voice);
        const int32_t color = mode > 0 ? voiceColor(voice) : kBlack;
        const int32_t colorCross = mode > 0 ? kEditedAccidentals : kBlack;
        // Voice 1 always shows its rests, and any other voice shows them only while it is the one
        // being edited.
        const bool showRests = voice == 1 || voice == mode;
        // Voices 3 and 4 always get stem direction 0.
        const int32_t stemDir = voice == 1 ? up : voice == 2 ? down : 0;
        // In mode 0 no voice matches, so no chords are recorded for hit tests.
        ChordResults* results = voice == mode ? lResults : nullptr;
        MeasureBeams(maat).CalcBeams(Layrix1, parentLID, r.GetZoomin(), x, y, hstretch, stemDir, breakAtFixedSec,
                                     r.drawnArea());
        MeasureDrawing(maat).RenderTo(r, results, lTextGroup, parentLID, x, y, color, colorCross, hstretch, showRests,
                                      WUnits);
    }
}

} // namespace vl
