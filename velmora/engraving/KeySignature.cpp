/*
 * Draws a standard key signature as a row of sharps or flats, 80 units apart. The count of signs
 * comes from the signature number. Each sign j is placed at a fixed G-clef staff position plus the
 * clef's offset, at Xunits + 80 × j. The width is 80 units per sign.
 */
#include "velmora/engraving/KeySignature.h"

namespace vl {

namespace {

constexpr int32_t kSharpPositions[] = {0, 3, -1, 2, 5, 1, 4};
constexpr int32_t kFlatPositions[] = {4, 1, 5, 2, 6, 3, 7};
constexpr int32_t kFirstSharps = 2, kLastSharps = 8;
constexpr int32_t kFirstFlats = 9, kLastFlats = 15;

// Example: signature 5 gives 4 sharps, and signature 9 gives 1 flat (9 − 8). Signatures 0 and 1,
// and any number above 15 or below 0, give no signs. The count is never more than 7, so the
// position tables are never overrun.
int32_t sharpCount(int32_t signatureNr) {
    return signatureNr >= kFirstSharps && signatureNr <= kLastSharps ? signatureNr - 1 : 0;
}

int32_t flatCount(int32_t signatureNr) {
    return signatureNr >= kFirstFlats && signatureNr <= kLastFlats ? signatureNr - 8 : 0;
}

} // namespace

int32_t KeySignature::clefOffset(int32_t ClefType) {
    switch (ClefType) {
    case 2: return 2; // F clef
    case 3: return 1; // C clef
    default: return 0;
    }
}

void KeySignature::DrawKeySignature(int32_t groupLID, int32_t SignatureNr, int32_t ClefType, double Xunits,
                                    double Yunits, int32_t color) {
    const int32_t offset = clefOffset(ClefType);
    for (int32_t j = 0; j < sharpCount(SignatureNr); ++j)
        accidentals_.DrawCross(groupLID, Xunits + kAdvanceUnits * j, Yunits, offset + kSharpPositions[j], color);
    for (int32_t j = 0; j < flatCount(SignatureNr); ++j)
        accidentals_.DrawMole(groupLID, Xunits + kAdvanceUnits * j, Yunits, offset + kFlatPositions[j], color);
}

int32_t KeySignature::GetKeySignatureWidth(int32_t SignatureNr) {
    return kAdvanceUnits * (sharpCount(SignatureNr) + flatCount(SignatureNr));
}

} // namespace vl
