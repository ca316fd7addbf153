#pragma once
#include "velmora/engraving/Accidentals.h"

namespace vl {

// A key signature by KeySignatureNr (2 to 8 one to seven sharps, 9 to 15
// one to seven flats; 0 and 1 show nothing), 80 units per accidental, each
// on its staff position for the G clef, two positions lower in the F clef
// and one lower in the C clef.
class KeySignature {
public:
    explicit KeySignature(Accidentals accidentals) : accidentals_(accidentals) {}

    void DrawKeySignature(int32_t groupLID, int32_t SignatureNr, int32_t ClefType, double Xunits, double Yunits,
                          int32_t color);
    static int32_t GetKeySignatureWidth(int32_t SignatureNr);

    // How many positions lower the signs stand than for the G clef.
    static int32_t clefOffset(int32_t ClefType);

    static constexpr int32_t kAdvanceUnits = 80;

private:
    Accidentals accidentals_;
};

} // namespace vl
