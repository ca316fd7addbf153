#include "velmora/editor/MouseEditing.h"

#include "platform/lang/MessageService.h"
#include "platform/lang/Numeric.h"
#include "platform/lang/RuntimeError.h"
#include "platform/ui/InputFlags.h"
#include "velmora/engraving/clsLYXNoot.h"
#include "velmora/model/clsAccoord.h"
#include "velmora/model/clsMaat.h"

namespace vl {

MouseEditing::MouseEditing(DocumentSession& session, clsCursor& cursor, clsAllePaginas& pages, clsLYXNoot& kit,
                           EditingWindow& window, EditingLayers layers)
    : c_{session, cursor, pages, kit, window, layers}, glyphs_(c_), shapes_(c_), commands_(c_), hover_(c_) {
    session.setHeldDragEnd([this] { CancelDrag(); });
}

MouseEditing::~MouseEditing() { c_.session.setHeldDragEnd(nullptr); }

template <typename Handler>
void MouseEditing::guarded(Handler handler) {
    DocumentSession::ModalScope modal(c_.session);
    struct Running {
        int& count;
        explicit Running(int& running) : count(++running) {}
        ~Running() { --count; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running(handlersRunning_);
    try {
        handler();
    } catch (const platform::RuntimeError& error) {
        platform::msgBox(error.description());
    }
}

template <typename Handler>
void MouseEditing::editing(Handler handler) {
    guarded([&] { c_.session.Edit(handler); });
}

void MouseEditing::Layrix1_MouseButtonDown(int32_t LayerID, int32_t Flags, int32_t Xpos, int32_t Ypos) {
    editing([&] {
        if (c_.cursor.CursorID == clsCursor::kSelect) {
            if (LayerID == 0)
                shapes_.selectPress(Xpos, Ypos, Flags);
            else if (Flags == platform::ui::MouseLeft)
                startShapeDrag(LayerID);
        }
        if (LayerID != 0)
            glyphs_.press(LayerID);
        else
            pressOnPage(Flags, Xpos, Ypos);
    });
}

// A press on one of a shape's layers starts its drag. The pointer then
// moves the shape outside any edit, so the release's edit, when refused,
// goes back to the document of before this press.
void MouseEditing::startShapeDrag(int32_t LayerID) {
    c_.document().Shapes.MButtonDownLayer(LayerID);
    c_.session.ContinueIntoNextEdit();
}

void MouseEditing::pressOnPage(int32_t, int32_t Xpos, int32_t Ypos) {
    const double x = c_.kit.GetXUnits(Xpos - kGroupOffset);
    const double y = c_.kit.GetYUnits(Ypos - kGroupOffset);
    if (c_.cursor.IsShape()) shapes_.add(x, y);

    c_.results().ResultNotes().SelectNothing();
    const PointHit hit = hitTest(c_.results(), x, y);
    c_.cursor.SelectedX = platform::toLong(x - 50);
    if (c_.cursor.CursorID == clsCursor::kLyrics && hit.acc) commands_.lyrics();
    if (!hit.inBar()) return;
    if ((c_.cursor.IsNote() || c_.cursor.IsRest()) && c_.window.CurrentVoice() > 0) enterNote(hit);
    commands_.run(hit);
}

// A new chord right after the chord before the point (first in the
// measure when there is none); on a chord with the tool's values another
// note; on any other chord the tool's values, where a rest that becomes a
// note chord gets the pressed note instead of its own.
void MouseEditing::enterNote(const PointHit& hit) {
    const int32_t NoteNr = hit.NoteNr();
    if (!StaffReach::holds(NoteNr)) return;
    if (!hit.acc) {
        const std::shared_ptr<clsMaat> measure =
            voiceMeasure(c_.document().Score, hit.MaatNr, hit.GroepNr, c_.window.CurrentVoice());
        if (!measure) return;
        auto chord = std::make_shared<clsAccoord>();
        measure->AddAccoordAfter(chord, c_.results().GetAccNear());
        chord->AddNote(NoteNr);
        giveToolValues(*chord);
    } else if (c_.cursor.SameAsAcc(*hit.acc)) {
        hit.acc->InsertNote(NoteNr, 0);
    } else {
        const bool wasRest = hit.acc->IsRest();
        giveToolValues(*hit.acc);
        hit.acc->IsFake(false);
        if (c_.cursor.IsNote() && wasRest) {
            hit.acc->ClearNotes();
            hit.acc->InsertNote(NoteNr, 0);
        }
    }
}

void MouseEditing::giveToolValues(clsAccoord& chord) const {
    const clsCursor& cursor = c_.cursor;
    chord.Duration(cursor.Duration());
    chord.WunitsInMeasure(cursor.WunitsInMeasure());
    chord.UseStick(cursor.HasStick());
    chord.NoteOpen(cursor.OpenNote());
    chord.FlagCount(cursor.FlagCount());
    chord.PeriodCount(cursor.Periods);
    chord.IsTuplet(cursor.IsTuplet);
    chord.SignNr(cursor.SignNr());
}

void MouseEditing::Layrix1_MouseButtonUp(int32_t LayerID, int32_t, int32_t, int32_t) {
    if (LayerID != 0 || c_.cursor.CursorID != clsCursor::kSelect) return;
    editing([&] { glyphs_.drop(); });
}

void MouseEditing::Layrix1_MouseOver(int32_t LayerID, int32_t Xpos, int32_t Ypos) {
    if (LayerID != 0) return;
    guarded([&] {
        int32_t x = Xpos, y = Ypos;
        c_.window.ClientToRoot(x, y);
        if (c_.cursor.CursorID == clsCursor::kSelect) shapes_.selectMove(x, y);
        hover_.move(x, y);
    });
}

void MouseEditing::mnuShapeEdit_Click() {
    CancelDrag();
    editing([&] { shapes_.mnuShapeEdit_Click(); });
}

bool MouseEditing::HoldsDrag() const { return glyphs_.holdsGlyph() || c_.session.HasContinuedChange(); }

// A held note has not moved in the document, only its glyph is hidden and
// the preview shows it at the pointer; held shapes have moved outside any
// edit, so they stop following the pointer and the document goes back to
// how the press found it.
void MouseEditing::CancelDrag() {
    if (handlersRunning_ > 0 || c_.session.isBusy() || !HoldsDrag()) return;
    guarded([&] {
        glyphs_.putBack();
        hover_.leave();
        c_.document().Shapes.CancelDragging();
        c_.session.PutBackContinuedChange();
    });
}

void MouseEditing::Layrix1_MouseLeave(int32_t LayerID) {
    if (LayerID == 0) hover_.leave();
}

} // namespace vl
