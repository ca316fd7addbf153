#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

namespace vl {

// Places the accidentals of one chord in columns left of its note heads.
// Given the notes from the top of the staff downwards, it answers for each
// the x offset of its accidental: an accidental takes the lowest column
// that no accidental at most three staff positions above it holds. Column c
// begins 100 × c page units left of the heads; there are four columns, and
// an accidental that finds none free gets offset 0. One allocator serves
// one chord in one pass.
class clsAccLayoutCrossesMoles {
public:
    static constexpr int32_t kColumns = 4;
    static constexpr int32_t kColumnWUnits = 100;

    // Empties the columns; the last position stays.
    void Clear();
    // The highest column handed out so far.
    int32_t MaxAdd() const { return maxAdd_; }
    int32_t UsedWUnits() const { return maxAdd_ * kColumnWUnits; }
    // The most UsedWUnits can be for a chord of that many notes, whichever
    // accidentals they show: a column is handed out only above columns
    // taken by earlier accidentals, so there are no more columns than notes.
    static int32_t MostUsedWUnits(int32_t noteCount) { return std::clamp(noteCount, 0, kColumns) * kColumnWUnits; }
    // The x offset of the accidental of a note at NoteNr with the shown
    // CrossCode preID: 0 when it shows none, else -100 × its column.
    int32_t Add(int32_t NoteNr, int32_t preID);

    // Moves the rows one staff position up.
    void SingleScrollUp();
    // The lowest free column, 1 to 4; 0 when none is free.
    int32_t GetFree() const;
    // Columns outside 1 to 4 have no bit: always free, never filled.
    bool IsFree(int32_t arrnr) const;
    void FillUp(int32_t arrnr);

private:
    static constexpr int32_t kNoPosition = -100000;
    static int32_t bitOf(int32_t arrnr);

    // Row 3 is the position being placed; rows 2, 1, 0 lie one, two and
    // three positions above it.
    std::array<int32_t, 4> rows_{};
    int32_t lastPosition_ = kNoPosition;
    int32_t maxAdd_ = 0;
};

} // namespace vl
