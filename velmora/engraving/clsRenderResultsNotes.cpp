/*
 * Stores one record per drawn note head with its bar, staff, chord, note number and layer;
 * selection copies the whole record of the last head on the given layer.
 */
#include "velmora/engraving/clsRenderResultsNotes.h"

namespace vl {

void clsRenderResultsNotes::AddNote(int32_t SelectedMaatNr, int32_t SelectedGroepNr,
                                    const std::weak_ptr<clsAccoord>& Acc, int32_t NoteNr, int32_t LID) {
    records_.push_back({SelectedMaatNr, SelectedGroepNr, Acc, NoteNr, LID});
}

void clsRenderResultsNotes::SelectNothing() { selected_ = Record{}; }

void clsRenderResultsNotes::Select_(int32_t SelectedLID) {
    for (const Record& record : records_)
        if (record.layer == SelectedLID) selected_ = record;
}

} // namespace vl
