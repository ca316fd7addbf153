#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "velmora/model/ChangeFlags.h"
#include "velmora/model/EngravingSlot.h"
#include "velmora/model/NoteStore.h"
#include "velmora/model/RareText.h"

namespace vl {

// One chord or rest of a voice-measure: its notes (staff position, entered
// and shown accidental), its duration and time in ticks, its place and width
// in page units, and its stem, flag, dot and lyric values. Whatever changes
// the music or the spacing raises the bar's changed flag, the chord's dirty
// object. The drawing of a chord belongs to the engraving code, which keeps
// its own values in Engraving().
class clsAccoord {
public:
    static constexpr int32_t kMaxNotes = NoteStore::kMaxNotes;
    static constexpr int32_t kMaxBeamLevel = 5;

    clsAccoord();
    clsAccoord(const clsAccoord&) = delete;
    clsAccoord& operator=(const clsAccoord&) = delete;

    // Binds the chord to a bar's changed flag, replacing any earlier one.
    void Constructor(std::shared_ptr<clsSyncMaatChange> dirty);

    // Notes; indexes are note numbers 1..GetNoteCount.
    int32_t GetNoteCount() const { return notes_.count(); }
    // Inline: a snapshot or a redraw reads every note of the score.
    int32_t GetNoteItem(int32_t i) const {
        requireNote(i);
        return notes_.at(i).position;
    }
    int32_t GetCrossItem(int32_t i) const {
        requireNote(i);
        return notes_.at(i).entered;
    }
    int32_t ShowCross(int32_t i) const;
    void ShowCross(int32_t i, int32_t code);
    void ClearNotes() { notes_.clear(); }
    void AddNote(int32_t position);
    void AddNoteEx(int32_t position, int32_t code);
    void InsertNote(int32_t position, int32_t code);
    void InsertNoteEx(int32_t i, int32_t position, int32_t code);
    void SetNoteCrosses(int32_t position, int32_t code);
    void RemoveNote(int32_t position);
    int32_t GetNoteCross(int32_t position) const;
    bool HasNote(int32_t position) const;

    // Properties that raise the changed flag on every write.
    void Lyrics(const std::string& value);
    const std::string& Lyrics() const { return lyrics_.get(); }
    void Duration(int32_t value);
    int32_t Duration() const { return duration_; }
    void TimeInMeasure(int32_t value);
    int32_t TimeInMeasure() const { return timeInMeasure_; }
    void XunitsInMeasure(int32_t value);
    int32_t XunitsInMeasure() const { return xunitsInMeasure_; }
    // Takes any number and stores it rounded half to even.
    void WunitsInMeasure(double value);
    int32_t WunitsInMeasure() const { return wunitsInMeasure_; }
    void UseStick(bool value);
    bool UseStick() const { return useStick_; }
    void NoteOpen(bool value);
    bool NoteOpen() const { return noteOpen_; }
    void FlagCount(int32_t value);
    int32_t FlagCount() const { return flagCount_; }
    void PeriodCount(int32_t value);
    int32_t PeriodCount() const { return periodCount_; }
    void IsTuplet(bool value);
    bool IsTuplet() const { return isTuplet_; }

    // Properties that only store their value: layout results and markers
    // that do not change the music.
    void Tag(const std::string& value) { tag_.set(value); }
    const std::string& Tag() const { return tag_.get(); }
    void StickDirOverwritten(int32_t value) { stickDirOverwritten_ = value; }
    int32_t StickDirOverwritten() const { return stickDirOverwritten_; }
    void EndOfStickY(double value) { endOfStickY_ = value; }
    double EndOfStickY() const { return endOfStickY_; }
    void ClearBeamModes() { beamModes_.fill(0); }
    void BeamMode(int32_t level, int32_t value);
    int32_t BeamMode(int32_t level) const;
    void ShowFlags(bool value) { showFlags_ = value; }
    bool ShowFlags() const { return showFlags_; }
    void SignNr(int32_t value) { signNr_ = value; }
    int32_t SignNr() const { return signNr_; }
    void IsFake(bool value) { isFake_ = value; }
    bool IsFake() const { return isFake_; }

    bool IsNote() const { return signNr_ == -1; }
    bool IsRest() const { return signNr_ > 0; }

    EngravingSlot& Engraving() { return engraving_; }

private:
    void setFlag(const char* operation);
    template <class T>
    void storeAndFlag(T& field, const T& value, const char* operation);
    void requireNote(int32_t i) const {
        if (i < 1 || i > notes_.count()) [[unlikely]]
            refuseNoteNumber();
    }
    [[noreturn]] static void refuseNoteNumber();
    static size_t beamSlot(int32_t level);
    bool refuseWhenFull(const char* operation) const;

    // Ordered so that the small fields share their words: a score holds
    // many thousands of chords.
    RareText lyrics_;
    RareText tag_;
    int32_t timeInMeasure_ = 0;
    int32_t xunitsInMeasure_ = 0;
    int32_t duration_ = 0;
    int32_t wunitsInMeasure_ = 0;
    int32_t flagCount_ = 0;
    int32_t periodCount_ = 0;
    int32_t stickDirOverwritten_ = 0;
    int32_t signNr_ = -1;
    std::array<int32_t, kMaxBeamLevel + 1> beamModes_{};
    bool useStick_ = true;
    bool noteOpen_ = false;
    bool showFlags_ = true;
    bool isFake_ = false;
    bool isTuplet_ = false;
    double endOfStickY_ = 0;
    std::shared_ptr<clsSyncMaatChange> dirty_;
    NoteStore notes_;
    EngravingSlot engraving_;
};

// A new empty chord for a score, from memory kept for chords: a score
// holds a great many of them, made by the thousand when it is read.
std::shared_ptr<clsAccoord> newChord();

} // namespace vl
