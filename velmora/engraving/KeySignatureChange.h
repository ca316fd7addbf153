#pragma once
#include "velmora/engraving/Accidentals.h"

#include <string>
#include <vector>

namespace vl {

class KeySigMacros;

// What a change of key signature shows, naturals included, as the extras
// library's table lists it: a row of accidentals 80 units apart in a layer
// group of its own.
class KeySignatureChange {
public:
    KeySignatureChange(Accidentals accidentals, Canvas& canvas, KeySigMacros& macros)
        : accidentals_(accidentals), canvas_(canvas), macros_(macros) {}

    // A token whose position is no number raises type mismatch; the signs
    // before it stay drawn.
    void DrawKeySignature2(int32_t groupLID, int32_t FromSignatureNr, int32_t ToSignatureNr, int32_t ClefType,
                           double Xunits, double Yunits, int32_t color);

    // 80 units per token of the change.
    static int32_t GetKeySignature2Width(KeySigMacros& macros, int32_t FromSignatureNr, int32_t ToSignatureNr);

private:
    Accidentals accidentals_;
    Canvas& canvas_;
    KeySigMacros& macros_;
};

// The tokens of a macro, split at commas; none for the empty text.
std::vector<std::string> keySigMacroTokens(const std::string& macro);

} // namespace vl
