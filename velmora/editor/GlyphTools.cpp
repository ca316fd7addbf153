#include "velmora/editor/GlyphTools.h"

#include "layrix/LayrixConstants.h"
#include "platform/lang/MessageService.h"
#include "velmora/model/clsAccoord.h"
#include "velmora/model/clsMaat.h"
#include "velmora/services/clsLanguageChange.h"

namespace vl {

GlyphTools::PressedNote GlyphTools::findNote(int32_t LayerID) const {
    clsRenderResultsNotes& notes = c_.results().ResultNotes();
    notes.SelectNothing();
    notes.Select_(LayerID);
    PressedNote note;
    note.LID = notes.GetLID();
    note.chord = notes.GetAcc();
    if (note.LID == 0 || !note.chord) return {};
    note.MaatNr = notes.GetMaatNr();
    note.GroepNr = notes.GetGroepNr();
    note.NoteNr = notes.GetNoteNr();
    return note;
}

void GlyphTools::press(int32_t LayerID) {
    const int32_t tool = c_.cursor.CursorID;
    if (c_.cursor.IsAccidental()) {
        if (const PressedNote note = findNote(LayerID); note.chord) setAccidental(note);
    } else if (tool == clsCursor::kEraser) {
        if (const std::shared_ptr<Shape> shape = c_.document().Shapes.MButtonDownAtAreaGetShape()) {
            c_.document().Shapes.RemoveShape(shape);
            c_.session.Redraw();
        } else if (const PressedNote note = findNote(LayerID); note.chord) {
            erase(note);
        }
    } else if (tool == clsCursor::kSelect) {
        if (const PressedNote note = findNote(LayerID); note.chord) pickUp(note);
    }
}

// A rest has no note at its recorded position, so nothing changes on it.
void GlyphTools::setAccidental(const PressedNote& note) {
    if (note.chord->IsRest()) platform::msgBox(Translate("Clicked on a rest!"));
    note.chord->SetNoteCrosses(note.NoteNr, c_.cursor.CursorID - clsCursor::kAccidentals);
}

void GlyphTools::erase(const PressedNote& note) {
    clsAccoord& chord = *note.chord;
    chord.RemoveNote(note.NoteNr);
    if (!chord.IsRest() && chord.GetNoteCount() > 0) return;
    if (const std::shared_ptr<clsMaat> measure =
            voiceMeasure(c_.document().Score, note.MaatNr, note.GroepNr, c_.window.CurrentVoice()))
        measure->RemoveAccoord(note.chord);
}

// A second button pressed on another glyph while the first holds one:
// the first goes back and shows again, so that no head stays hidden once
// both buttons are up.
void GlyphTools::pickUp(const PressedNote& note) {
    if (holdsGlyph()) putBack();
    c_.window.SetLayerVisibility(note.LID, layrix::LX_VIS_HIDEALL);
    c_.canvas().RefreshLayer(note.LID);
    hiddenLayer_ = note.LID;
    if (!note.chord->IsRest()) c_.cursor.SelectNote(note.MaatNr, note.GroepNr, note.chord, note.NoteNr);
}

void GlyphTools::drop() {
    c_.document().Shapes.StopDragging();
    const bool moved = c_.cursor.SelectedAccoord && moveDraggedNote();
    c_.cursor.SelectClear();
    if (!moved) showHiddenGlyph();
    hiddenLayer_ = 0;
}

bool GlyphTools::holdsGlyph() const { return hiddenLayer_ != 0 || c_.cursor.SelectedAccoord != nullptr; }

void GlyphTools::putBack() {
    c_.cursor.SelectClear();
    showHiddenGlyph();
    hiddenLayer_ = 0;
}

bool GlyphTools::moveDraggedNote() {
    clsAccoord& chord = *c_.cursor.SelectedAccoord;
    const int32_t from = c_.cursor.selectedNoteNr;
    const int32_t to = c_.cursor.DestNoteNr;
    // The destination counts from the note's own staff, however far the
    // pointer lies from it; beyond that staff's reach the note goes back.
    if (from == to || !StaffReach::holds(to)) return false;
    if (chord.HasNote(to)) {
        platform::msgBox(Translate("Can't drag note to another note that exists."));
        return false;
    }
    const int32_t cross = chord.GetNoteCross(from);
    chord.RemoveNote(from);
    chord.InsertNote(to, cross);
    return true;
}

void GlyphTools::showHiddenGlyph() {
    if (hiddenLayer_ == 0) return;
    c_.window.SetLayerVisibility(hiddenLayer_, layrix::LX_VIS_INHERIT);
    c_.canvas().RefreshLayer(hiddenLayer_);
}

} // namespace vl
