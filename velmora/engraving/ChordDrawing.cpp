/*
 * Sends a chord to the note drawer or the rest drawer by its SignNr. The lyric-free variants build
 * a second ChordDrawing from a copy of the sinks with renderLyrics cleared, then call the next
 * level on that copy. This object's own sinks are left as they were.
 */
#include "velmora/engraving/ChordDrawing.h"

#include "velmora/engraving/NoteChordDrawing.h"
#include "velmora/engraving/RestDrawing.h"
#include "velmora/model/clsAccoord.h"

#include "platform/lang/RuntimeError.h"

namespace vl {

void ChordDrawing::RenderTo3(const std::shared_ptr<clsAccoord>& chord, int32_t parentLID, double x, double y,
                             int32_t color, int32_t colorCross) {
    // A null chord raises ErrObjectNotSet before SignNr is read.
    if (!chord) platform::raiseError(platform::ErrObjectNotSet);
    // SignNr -1 marks a note chord; any value from 0 up goes to RestDrawing.
    if (chord->SignNr() == -1)
        RenderNotesTo4(chord, parentLID, x, y, color, colorCross);
    else if (chord->SignNr() >= 0)
        RestDrawing(sinks_).draw(chord, parentLID, x, y, color);
}

void ChordDrawing::RenderTo2(const std::shared_ptr<clsAccoord>& chord, int32_t parentLID, double x, double y,
                             int32_t color, int32_t colorCross) {
    ChordDrawing(withoutLyrics()).RenderTo3(chord, parentLID, x, y, color, colorCross);
}

void ChordDrawing::RenderNotesTo4(const std::shared_ptr<clsAccoord>& chord, int32_t parentLID, double x, double y,
                                  int32_t color, int32_t colorCross) {
    if (!chord) platform::raiseError(platform::ErrObjectNotSet);
    NoteChordDrawing(sinks_, chord).draw(parentLID, x, y, color, colorCross);
}

void ChordDrawing::RenderNotesTo3(const std::shared_ptr<clsAccoord>& chord, int32_t parentLID, double x, double y,
                                  int32_t color, int32_t colorCross) {
    ChordDrawing(withoutLyrics()).RenderNotesTo4(chord, parentLID, x, y, color, colorCross);
}

ChordSinks ChordDrawing::withoutLyrics() const {
    // The copy keeps the kit, the records and the tuplet collection; only the lyric sink is
    // cleared, and sinks_ itself is untouched.
    ChordSinks sinks = sinks_;
    sinks.renderLyrics = nullptr;
    return sinks;
}

} // namespace vl
