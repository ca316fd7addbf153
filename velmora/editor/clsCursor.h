#pragma once
#include <cstdint>
#include <memory>

namespace vl {

class clsAccoord;

// The editing tool of a document window and the rhythmic values that new
// notes and rests get: the tool code (the index of the tool's menu entry
// and palette item), the dots and the triplet option, and the note that the
// select tool is dragging. It draws nothing and knows no window.
//
// Tool codes: notes 1 to 22 and rests 200 to 221 in steps of 3, whole to
// 1/128; 400 eraser; 401 to 408 score commands; 410 to 414 accidentals
// (410 plus the accidental code); 420 select; 500 to 506 shapes; 600 lyrics.
class clsCursor {
public:
    static constexpr int32_t kWholeNote = 1;
    static constexpr int32_t kQuarterNote = 7;
    static constexpr int32_t kWholeRest = 200;
    static constexpr int32_t kEraser = 400;
    static constexpr int32_t kTimeSignature = 401;
    static constexpr int32_t kClef = 403;
    static constexpr int32_t kRepeatSigns = 404;
    static constexpr int32_t kKeySignature = 405;
    static constexpr int32_t kInsertBars = 406;
    static constexpr int32_t kDeleteBars = 407;
    static constexpr int32_t kRepeatBar = 408;
    static constexpr int32_t kAccidentals = 410; // to 414
    static constexpr int32_t kSelect = 420;
    static constexpr int32_t kAddPoint = 500;
    static constexpr int32_t kAddRectangle = 501;
    static constexpr int32_t kAddBowUp = 502;
    static constexpr int32_t kAddBowDown = 503;
    static constexpr int32_t kAddText = 504;
    static constexpr int32_t kAddDecrescendo = 505;
    static constexpr int32_t kAddCrescendo = 506;
    static constexpr int32_t kLyrics = 600;

    int32_t CursorID = kWholeNote;
    int32_t Periods = 0;
    bool IsTuplet = false;
    std::shared_ptr<clsAccoord> SelectedAccoord;
    int32_t SelectedX = 0;
    int32_t SelectedMaatNr = 0;
    int32_t SelectedGroepNr = 0;
    int32_t selectedNoteNr = 0;
    int32_t DestNoteNr = 0;

    bool IsNote() const { return CursorID >= kWholeNote && CursorID < 100; }
    bool IsRest() const { return CursorID >= kWholeRest && CursorID < 300; }
    bool IsAccidental() const { return CursorID >= kAccidentals && CursorID <= kAccidentals + 4; }
    bool IsShape() const { return CursorID >= kAddPoint && CursorID <= kAddCrescendo; }

    // Ticks and width in page units of the value with the dots and the
    // triplet option. For a tool that gives no value, a message names the
    // code and the answer is 0.
    int32_t Duration() const;
    int32_t WunitsInMeasure() const;
    // While a chord is dragged these four describe that chord.
    bool OpenNote() const;
    bool HasStick() const;
    int32_t FlagCount() const;
    bool HasFlag() const;
    // The rest glyph of a rest tool; -1 (a chord of notes) otherwise.
    int32_t SignNr() const;
    // Whether the chord already has every value the tool would give it.
    bool SameAsAcc(const clsAccoord& acc) const;

    void SelectNote(int32_t MaatNr, int32_t GroepNr, std::shared_ptr<clsAccoord> acc, int32_t NoteNr);
    // Ends a drag; the other selection fields keep their values.
    void SelectClear() { SelectedAccoord.reset(); }

    const char* ClassTypeName() const { return "clsCursor"; }

private:
    // 0 whole to 7 for 1/128 of a note or rest code; -1 for other tools.
    int32_t valueIndex() const;
    int32_t noteValueIndex() const;
};

} // namespace vl
