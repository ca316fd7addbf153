#pragma once
#include "velmora/engraving/ChordDrawing.h"
#include "velmora/engraving/ChordGeometry.h"

namespace vl {

// A chord of notes, drawn in this order: its record and lyric, then for
// each note its head (shifted sideways in a second), ledger lines,
// accidental (in its column left of the heads) and dots, then the stem and
// its flags. An unbeamed stem reaches 210 page units beyond the outer
// head; a beamed one (EndOfStickY not 0) ends on the beam line. A chord
// without notes draws nothing.
class NoteChordDrawing {
public:
    NoteChordDrawing(const ChordSinks& sinks, const std::shared_ptr<clsAccoord>& chord);

    void draw(int32_t parentLID, double x, double y, int32_t color, int32_t colorCross);

private:
    void drawNotes(int32_t parentLID, double x, double y, int32_t color, int32_t colorCross);
    void drawStemUp(int32_t parentLID, double x, double y);
    void drawStemDown(int32_t parentLID, double x, double y);
    void offerTuplet(double x, double top, double bottom);

    const ChordSinks& sinks_;
    const std::shared_ptr<clsAccoord>& chord_;
    HeadOffsets heads_;
    double firstHeadY_ = 0, lastHeadY_ = 0;
};

} // namespace vl
