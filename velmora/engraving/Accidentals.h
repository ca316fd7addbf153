#pragma once
#include "velmora/engraving/SignPlacer.h"

namespace vl {

// Accidentals before a note: each glyph is lifted by the distance from its
// top to the point that sits on the note's staff position (NoteNr steps of
// 35 units below the staff's top line at Yunits).
class Accidentals {
public:
    explicit Accidentals(SignPlacer signs) : signs_(signs) {}

    // By CrossCode: 1 sharp, 2 double sharp, 3 flat, 4 double flat,
    // 5 natural; any other value draws nothing.
    void DrawPreNote(int32_t parentLID, int32_t preType, double Xunits, double Yunits, double NoteNr, int32_t color);
    void DrawCross(int32_t parentLID, double Xunits, double Yunits, double NoteNr, int32_t color);
    void DrawHerstel(int32_t parentLID, double Xunits, double Yunits, double NoteNr, int32_t color);
    void DrawMole(int32_t parentLID, double Xunits, double Yunits, double NoteNr, int32_t color);
    void DrawDoubleCross(int32_t parentLID, double Xunits, double Yunits, double NoteNr, int32_t color);
    void DrawDoubleMole(int32_t parentLID, double Xunits, double Yunits, double NoteNr, int32_t color);

private:
    void draw(int32_t parentLID, int32_t signNr, double anchorUnits, double Xunits, double Yunits, double NoteNr,
              int32_t color);

    SignPlacer signs_;
};

} // namespace vl
