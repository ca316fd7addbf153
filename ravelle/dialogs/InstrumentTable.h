#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The staff table that the staves dialog edits: its own copy of the
// document's staves and the sound of each MIDI channel, with the rules for
// naming, placing and joining new staves. Free of any window.
namespace ravelle::dialogs {

struct InstrumentBarRow {
    // The caller's row number for a row it gave, -1 for the first staff of
    // an instrument added here, -2 for its further staves.
    int32_t Index = 0;
    std::string name;
    std::string shortname;
    int32_t glue = 0;
    int32_t gluetype = 0;
    int32_t MIDIChannel = 0;
    int32_t groupID = 0;
};

class InstrumentTable {
public:
    static constexpr int32_t kMaxRows = 100;
    static constexpr int32_t kChannels = 16;

    int32_t count() const { return static_cast<int32_t>(rows_.size()); }
    bool hasRoomFor(int32_t rows) const { return count() + rows <= kMaxRows; }

    // A 101st row raises the subscript-out-of-range error.
    void append(const InstrumentBarRow& row);
    // Rows 0 to 100 can be read, those beyond the count (and 0) empty;
    // another number raises subscript out of range.
    const InstrumentBarRow& row(int32_t nr) const;
    // Rows 1 to count.
    InstrumentBarRow& at(int32_t nr);
    void remove(int32_t nr);
    void swap(int32_t nr, int32_t other);

    // The 0-based program of channel 0 to 16; others raise subscript out of range.
    int32_t patch(int32_t channel) const;
    void setPatch(int32_t channel, int32_t program);

    // name, or name with 2, 3, ... appended: the first that no row has.
    std::string MakeUniqueName(const std::string& name) const;
    // The lowest channel no row plays on, 10 (percussion) never; 0 when
    // every channel is taken.
    int32_t GetFreeMIDIChannel() const;
    // The smallest group number from 0 that no row uses.
    int32_t GetNewGroupID() const;
    // Joins pairs of equal names with glue type 1 (1 on the upper, -1 on
    // the lower) and runs of glue type 2 (the run's other staves on the
    // first, -1 on the rest); every other staff gets 0.
    void RecalculateGlue();

private:
    static void checkChannel(int32_t channel);

    std::vector<InstrumentBarRow> rows_;
    std::array<int32_t, kChannels + 1> patches_{};
};

} // namespace ravelle::dialogs
