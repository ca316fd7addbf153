/*
 * Works out a chord's stem direction, stem end, stem x range, accidental width and head shifts
 * from its notes' positions, read through GetNoteItem with indices from 1. Every stem method goes
 * through CalcStickDir, so a forced direction changes all of them. HeadOffsets uses RenderBottomUp
 * to choose the end of the chord it walks from.
 */
#include "velmora/engraving/ChordGeometry.h"

#include "velmora/engraving/clsAccLayoutCrossesMoles.h"
#include "velmora/model/clsAccoord.h"

#include "platform/lang/Numeric.h"

namespace vl {

namespace {

// The head y of note i the stem attaches to, from the staff's top line.
double stemHeadY(const clsAccoord& chord, int32_t i) { return 35.0 * chord.GetNoteItem(i) + 3.5 - 50; }

} // namespace

int32_t ChordGeometry::CalcStickDir() const {
    if (chord_.StickDirOverwritten() != 0) return chord_.StickDirOverwritten();
    const int32_t count = chord_.GetNoteCount();
    if (count == 0) return kStemDown;
    double sum = 0;
    for (int32_t i = 1; i <= count; ++i) sum += chord_.GetNoteItem(i);
    // Example: positions 3, 4 and 6 sum to 13, a mean of 4.33 that rounds to 4; that is not above
    // 4, so the stem points down. Positions 5 and 6 give 5.5, which rounds to 6, so the stem
    // points up.
    return platform::roundHalfEven(sum / count) > 4 ? kStemUp : kStemDown;
}

int32_t ChordGeometry::CrossesMolesUsedWidth() const {
    clsAccLayoutCrossesMoles columns;
    for (int32_t i = 1; i <= chord_.GetNoteCount(); ++i) columns.Add(chord_.GetNoteItem(i), chord_.ShowCross(i));
    return columns.UsedWUnits();
}

double ChordGeometry::StickYEnd() const {
    const int32_t count = chord_.GetNoteCount();
    if (!chord_.UseStick() || count == 0) return 0;
    // Up: 178 above the first stored note's head point. Down: 278 below the last one's. A note at
    // position 4 gives 35·4 + 3.5 − 50 = 93.5, so an up stem ends at −84.5.
    if (CalcStickDir() == kStemUp) return stemHeadY(chord_, 1) - 178;
    return stemHeadY(chord_, count) + 278;
}

int32_t ChordGeometry::StickX1units() const {
    if (!chord_.UseStick()) return 0;
    return CalcStickDir() == kStemUp ? 88 : 5;
}

int32_t ChordGeometry::StickX2units() const {
    if (!chord_.UseStick()) return 0;
    return CalcStickDir() == kStemUp ? 96 : 13;
}

HeadOffsets HeadOffsets::of(const clsAccoord& chord) {
    HeadOffsets heads;
    const int32_t count = chord.GetNoteCount();
    heads.offsets.assign(size_t(count), 0);
    const bool up = ChordGeometry(chord).RenderBottomUp();
    // Up: from the bottom head, a head one position higher is a second.
    // Down: from the top head, one position lower.
    const int32_t shift = up ? kHeadWidth : -kHeadWidth;
    const int32_t step = up ? -1 : 1;
    int32_t running = 0;
    // Starting far from any position means the first head walked is never taken as a second.
    int64_t previous = -10000;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t i = up ? count - k : k + 1;
        const int32_t position = chord.GetNoteItem(i);
        // Each head one step beyond the previous toggles running, so every other head of a run
        // shifts. Walking up from stored positions 5, 4, 3 gives shifts 0, 83, 0.
        if (int64_t(position) == previous + step) {
            running = running == 0 ? shift : 0;
            heads.offsets[size_t(i - 1)] = running;
            // xR and xL are only ever widened, never reset, within one chord.
            if (running == kHeadWidth) heads.xR = 2 * kHeadWidth;
            if (running == -kHeadWidth) heads.xL = -kHeadWidth;
        } else {
            // A gap ends the run, so the next second shifts again from an unshifted head.
            running = 0;
        }
        previous = position;
    }
    return heads;
}

} // namespace vl
