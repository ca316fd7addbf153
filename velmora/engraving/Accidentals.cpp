/*
 * Draws the accidental glyphs that stand before a note through the sign placer. Each named method
 * picks a glyph and that glyph's anchor offset, and then calls one shared routine that turns the
 * note's staff position into a y in units. DrawPreNote selects among those methods by a numeric
 * code.
 */
#include "velmora/engraving/Accidentals.h"

namespace vl {

namespace {

// Each step of NoteNr moves the glyph 35 units down from the staff's top line.
constexpr double kUnitsPerPosition = 35;

} // namespace

void Accidentals::draw(int32_t parentLID, int32_t signNr, double anchorUnits, double Xunits, double Yunits,
                       double NoteNr, int32_t color) {
    // The glyph's top goes above the note's position by anchorUnits. For example, a sharp (anchor
    // 60) with Yunits 1000 and NoteNr 2 is drawn at 1000 - 60 + 70 = 1010, so its anchor point
    // lands at 1070, the note's position.
    signs_.DrawSign(parentLID, signNr, Xunits, Yunits - anchorUnits + kUnitsPerPosition * NoteNr, color);
}

void Accidentals::DrawCross(int32_t parentLID, double Xunits, double Yunits, double NoteNr, int32_t color) {
    draw(parentLID, sign::kSharp, 60, Xunits, Yunits, NoteNr, color);
}

void Accidentals::DrawHerstel(int32_t parentLID, double Xunits, double Yunits, double NoteNr, int32_t color) {
    draw(parentLID, sign::kNatural, 70, Xunits, Yunits, NoteNr, color);
}

void Accidentals::DrawMole(int32_t parentLID, double Xunits, double Yunits, double NoteNr, int32_t color) {
    // The flat and the double flat share the 100-unit anchor offset.
    draw(parentLID, sign::kFlat, 100, Xunits, Yunits, NoteNr, color);
}

void Accidentals::DrawDoubleCross(int32_t parentLID, double Xunits, double Yunits, double NoteNr, int32_t color) {
    draw(parentLID, sign::kDoubleSharp, 28, Xunits, Yunits, NoteNr, color);
}

void Accidentals::DrawDoubleMole(int32_t parentLID, double Xunits, double Yunits, double NoteNr, int32_t color) {
    draw(parentLID, sign::kDoubleFlat, 100, Xunits, Yunits, NoteNr, color);
}

void Accidentals::DrawPreNote(int32_t parentLID, int32_t preType, double Xunits, double Yunits, double NoteNr,
                              int32_t color) {
    // Codes outside 1 to 5, including 0, fall to the default and draw nothing.
    switch (preType) {
    case 1: DrawCross(parentLID, Xunits, Yunits, NoteNr, color); break;
    case 2: DrawDoubleCross(parentLID, Xunits, Yunits, NoteNr, color); break;
    case 3: DrawMole(parentLID, Xunits, Yunits, NoteNr, color); break;
    case 4: DrawDoubleMole(parentLID, Xunits, Yunits, NoteNr, color); break;
    case 5: DrawHerstel(parentLID, Xunits, Yunits, NoteNr, color); break;
    default: break;
    }
}

} // namespace vl
