/*
 * Chooses one sign for the undetermined and symbol cases and returns. Otherwise it draws the two
 * numbers as digit glyphs at the same x, the lower one 140 units further down.
 */
#include "velmora/engraving/TimeSignature.h"

namespace vl {

namespace {

constexpr double kLowerDigitDrop = 140; // the middle line

} // namespace

void TimeSignature::drawDigit(int32_t groupLID, int32_t number, double Xunits, double Yunits, int32_t color) {
    // Digit signs follow one another from kDigit0, so the number is added to it; numbers from 10
    // on are skipped.
    if (number <= 9) signs_.DrawSign(groupLID, sign::kDigit0 + number, Xunits, Yunits, color);
}

void TimeSignature::DrawTimeSignature(int32_t groupLID, int32_t Above, int32_t Below, bool graphical, double Xunits,
                                      double Yunits, int32_t color) {
    if (Above == 0 && Below == 0) {
        signs_.DrawSign(groupLID, sign::kUndeterminedTime, Xunits, Yunits, color);
        return;
    }
    // Without graphical, 2/2 and 4/4 fall through to digits; 0 over 4 also draws digits, a 0 and a
    // 4.
    if (graphical && Above == 2 && Below == 2) {
        signs_.DrawSign(groupLID, sign::kAllaBreve, Xunits, Yunits, color);
        return;
    }
    if (graphical && Above == 4 && Below == 4) {
        signs_.DrawSign(groupLID, sign::kCommonTime, Xunits, Yunits, color);
        return;
    }
    drawDigit(groupLID, Above, Xunits, Yunits, color);
    drawDigit(groupLID, Below, Xunits, Yunits + kLowerDigitDrop, color);
}

} // namespace vl
