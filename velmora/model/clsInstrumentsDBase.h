#pragma once
#include <cstdint>
#include <string>

#include "velmora/model/clsLongVector.h"
#include "velmora/model/clsVariantVector.h"

namespace vl {

// The staff table of a document: one row per staff (names, bar-line joining,
// MIDI channel, group) and the General MIDI sound of each of the 16 MIDI
// channels, with a changed flag of its own that the editor polls.
class clsInstrumentsDBase {
public:
    static constexpr int32_t kValuesPerRow = 6;
    static constexpr int32_t kChannelCount = 16;

    clsInstrumentsDBase();

    bool IsChanged() const { return changed_; }
    void ClearChanged() { changed_ = false; }
    // How often a change raised the flag; clearing it leaves the count.
    uint64_t TimesChanged() const { return timesChanged_; }

    void Add(const std::string& name, const std::string& shortName, int32_t glue, int32_t glueType, int32_t midiChannel,
             int32_t groupID);
    void Clear();
    // Removes the last row; nothing (and no change) on an empty table.
    void RemoveLast();
    int32_t ItemCount() const { return rows_.Count() / kValuesPerRow; }

    // The staff number may be any number; it is rounded half to even. A
    // staff the table has no row for reads as the empty text or 0.
    std::string GetName(double index) const { return value(index, 1).toText(); }
    std::string GetShortName(double index) const { return value(index, 2).toText(); }
    int32_t GetGlue(double index) const { return value(index, 3).toLong(); }
    int32_t GetGlueType(double index) const { return value(index, 4).toLong(); }
    int32_t GetMIDIChannel(double index) const { return value(index, 5).toLong(); }
    int32_t GetGroupID(double index) const { return value(index, 6).toLong(); }

    // The sound of MIDI channel 1..16; other channels raise "subscript out
    // of range".
    void MIDIChannelPatch(int32_t index, int32_t value);
    int32_t MIDIChannelPatch(int32_t index) const { return channelSounds_.Item(index); }

private:
    VariantValue value(double index, int32_t k) const;
    void markChanged() {
        changed_ = true;
        ++timesChanged_;
    }

    clsVariantVector rows_;
    clsLongVector channelSounds_;
    bool changed_ = false;
    uint64_t timesChanged_ = 0;
};

} // namespace vl
