#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace vl {

class clsAccoord;

// Every note head (or rest glyph) drawn in the editor's current voice with
// the layer that shows it, so that a click the compositor reports as a
// layer turns back into a note of a chord. The chords are held weakly: a
// chord deleted since the redraw selects as none.
class clsRenderResultsNotes {
public:
    clsRenderResultsNotes() { SelectNothing(); }

    void AddNote(int32_t SelectedMaatNr, int32_t SelectedGroepNr, const std::weak_ptr<clsAccoord>& Acc, int32_t NoteNr,
                 int32_t LID);
    // Empties the records; the selection stays.
    void Clear() { records_.clear(); }
    // Bar 0, staff 0, no chord, position 0, layer 0.
    void SelectNothing();
    int32_t GetMaatNr() const { return selected_.maatNr; }
    int32_t GetGroepNr() const { return selected_.groepNr; }
    std::shared_ptr<clsAccoord> GetAcc() const { return selected_.chord.lock(); }
    int32_t GetNoteNr() const { return selected_.noteNr; }
    int32_t GetLID() const { return selected_.layer; }
    // The note whose head is that layer (the last such record); a layer of
    // no recorded head leaves the selection as it was.
    void Select_(int32_t SelectedLID);

    int32_t count() const { return int32_t(records_.size()); }

private:
    struct Record {
        int32_t maatNr = 0, groepNr = 0;
        std::weak_ptr<clsAccoord> chord;
        int32_t noteNr = 0, layer = 0;
    };
    std::vector<Record> records_;
    Record selected_;
};

} // namespace vl
