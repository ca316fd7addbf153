#pragma once
#include "velmora/editor/EditingContext.h"

#include <cstdint>
#include <memory>

namespace vl {

// The tools that act on a drawn note head or rest that the user presses:
// the accidentals set or remove a note's accidental, the eraser removes a
// note, a rest or a free shape, and the select tool picks a note up, hides
// its glyph while the hover preview follows the pointer, and drops it at
// the release.
class GlyphTools {
public:
    explicit GlyphTools(EditingContext& context) : c_(context) {}

    // A press on a layer other than the control's.
    void press(int32_t LayerID);
    // The release of the select tool: ends any shape drag and drops the
    // dragged note. A drop that changes nothing shows the hidden glyph
    // again instead of leaving it hidden until the next redraw.
    void drop();
    // Whether a select press holds a glyph: a note picked up, or a rest
    // whose glyph it hid.
    bool holdsGlyph() const;
    // Ends the drag without a drop: the note stays where it was and its
    // glyph shows again.
    void putBack();

private:
    struct PressedNote {
        int32_t MaatNr = 0, GroepNr = 0, NoteNr = 0, LID = 0;
        std::shared_ptr<clsAccoord> chord;
    };
    // The note whose glyph is that layer; none when the layer shows none.
    PressedNote findNote(int32_t LayerID) const;
    void setAccidental(const PressedNote& note);
    void erase(const PressedNote& note);
    void pickUp(const PressedNote& note);
    // Moves the dragged note; false when it stays where it was.
    bool moveDraggedNote();
    void showHiddenGlyph();

    EditingContext& c_;
    int32_t hiddenLayer_ = 0;
};

} // namespace vl
