/*
 * Implements the chord's editing operations. Each change that alters the music or the spacing
 * stores its value and then raises the bar's changed flag through setFlag. Note operations keep
 * their NoteStore in order and refuse out-of-range numbers or a full store. Chords come from
 * newChord, which takes them from a fixed-size pool except under the address checker.
 */
#include "velmora/model/clsAccoord.h"

#include <string>

#include "platform/lang/MessageService.h"
#include "platform/lang/Numeric.h"
#include "platform/lang/RuntimeError.h"
#include "velmora/model/FixedSizePool.h"

namespace vl {

clsAccoord::clsAccoord() = default;

// Under the address checker every chord has memory of its own, so that a
// use after release is still caught.
std::shared_ptr<clsAccoord> newChord() {
#if defined(__SANITIZE_ADDRESS__)
    return std::make_shared<clsAccoord>();
#else
    return std::allocate_shared<clsAccoord>(PoolAllocator<clsAccoord>());
#endif
}

void clsAccoord::Constructor(std::shared_ptr<clsSyncMaatChange> dirty) { dirty_ = std::move(dirty); }

// Without a dirty object the change is kept but only reported in a message box; no error is
// raised.
void clsAccoord::setFlag(const char* operation) {
    if (dirty_) {
        dirty_->Change(true);
        return;
    }
    platform::msgBox(std::string("vl.clsAccoord ") + operation + " Failed because missing dirty-object.");
}

template <class T>
void clsAccoord::storeAndFlag(T& field, const T& value, const char* operation) {
    field = value;
    setFlag(operation);
}

void clsAccoord::refuseNoteNumber() { platform::raiseError(platform::ErrSubscriptOutOfRange); }

// A document or a long editing session can ask for more notes than the
// store has room for; the note is refused so that no other note is touched.
bool clsAccoord::refuseWhenFull(const char* operation) const {
    if (!notes_.full()) return false;
    platform::msgBox(std::string("vl.clsAccoord ") + operation + " Failed because a chord holds at most 100 notes.");
    return true;
}

int32_t clsAccoord::ShowCross(int32_t i) const {
    requireNote(i);
    return notes_.at(i).shown;
}

void clsAccoord::ShowCross(int32_t i, int32_t code) {
    requireNote(i);
    notes_.at(i).shown = code;
}

void clsAccoord::AddNote(int32_t position) { AddNoteEx(position, 0); }

void clsAccoord::AddNoteEx(int32_t position, int32_t code) {
    if (refuseWhenFull("AddNoteEx()")) return;
    // The entered and shown codes start equal until the layout sets the shown one.
    notes_.insert(notes_.count() + 1, {position, code, code});
    setFlag("AddNoteEx()");
}

void clsAccoord::InsertNote(int32_t position, int32_t code) {
    // Finds the first note above position, so notes at the same position stay before the new one.
    // With positions 2, 5, 5, 8, inserting 5 gives j = 4, before the 8; with no higher note, the
    // new note goes last.
    int32_t j = notes_.count() + 1;
    for (int32_t i = 1; i <= notes_.count(); ++i) {
        if (notes_.at(i).position > position) {
            j = i;
            break;
        }
    }
    InsertNoteEx(j, position, code);
}

void clsAccoord::InsertNoteEx(int32_t i, int32_t position, int32_t code) {
    // The number is checked before fullness, so a bad number raises an error even when the store
    // is full.
    if (i < 1 || i > notes_.count() + 1) platform::raiseError(platform::ErrSubscriptOutOfRange);
    if (refuseWhenFull("InsertNoteEx()")) return;
    notes_.insert(i, {position, code, code});
    setFlag("InsertNoteEx()");
}

void clsAccoord::SetNoteCrosses(int32_t position, int32_t code) {
    for (int32_t i = 1; i <= notes_.count(); ++i) {
        NoteStore::Note& note = notes_.at(i);
        if (note.position != position) continue;
        note.entered = code;
        note.shown = code;
        // Flags once per matching note; when no note has the position, nothing is flagged.
        setFlag("SetNoteCrosses()");
    }
}

void clsAccoord::RemoveNote(int32_t position) {
    // When several notes share the position, the last one is removed, as lastAt finds it.
    const int32_t found = notes_.lastAt(position);
    if (found == 0) return;
    notes_.remove(found);
    setFlag("RemoveNote()");
}

int32_t clsAccoord::GetNoteCross(int32_t position) const {
    const int32_t found = notes_.lastAt(position);
    // With duplicates, this reads the last note at that position; it returns 0 when there is none.
    return found == 0 ? 0 : notes_.at(found).entered;
}

bool clsAccoord::HasNote(int32_t position) const { return notes_.lastAt(position) != 0; }

void clsAccoord::Lyrics(const std::string& value) {
    lyrics_.set(value);
    setFlag("Lyrics()");
}

void clsAccoord::Duration(int32_t value) { storeAndFlag(duration_, value, "Duration()"); }

void clsAccoord::TimeInMeasure(int32_t value) { storeAndFlag(timeInMeasure_, value, "TimeInMeasure()"); }

void clsAccoord::XunitsInMeasure(int32_t value) { storeAndFlag(xunitsInMeasure_, value, "XunitsInMeasure()"); }

void clsAccoord::WunitsInMeasure(double value) {
    // platform::toLong rounds, so 2.5 is stored as 2 and 3.5 as 4.
    storeAndFlag(wunitsInMeasure_, platform::toLong(value), "WunitsInMeasure()");
}

void clsAccoord::UseStick(bool value) { storeAndFlag(useStick_, value, "UseStick()"); }

void clsAccoord::NoteOpen(bool value) { storeAndFlag(noteOpen_, value, "NoteOpen()"); }

void clsAccoord::FlagCount(int32_t value) { storeAndFlag(flagCount_, value, "FlagCount()"); }

void clsAccoord::PeriodCount(int32_t value) { storeAndFlag(periodCount_, value, "Period()"); }

void clsAccoord::IsTuplet(bool value) { storeAndFlag(isTuplet_, value, "IsTuplet()"); }

size_t clsAccoord::beamSlot(int32_t level) {
    // Levels 0..kMaxBeamLevel map straight to slots 0..5 of beamModes_.
    if (level < 0 || level > kMaxBeamLevel) platform::raiseError(platform::ErrSubscriptOutOfRange);
    return static_cast<size_t>(level);
}

// Beam modes are layout values, so setting one raises no changed flag.
void clsAccoord::BeamMode(int32_t level, int32_t value) { beamModes_[beamSlot(level)] = value; }

int32_t clsAccoord::BeamMode(int32_t level) const { return beamModes_[beamSlot(level)]; }

} // namespace vl
