#include "velmora/model/clsInstrumentsDBase.h"

#include "platform/lang/Numeric.h"

namespace vl {

clsInstrumentsDBase::clsInstrumentsDBase() { channelSounds_.Resize(kChannelCount); }

void clsInstrumentsDBase::Add(const std::string& name, const std::string& shortName, int32_t glue, int32_t glueType,
                              int32_t midiChannel, int32_t groupID) {
    rows_.Add(name);
    rows_.Add(shortName);
    rows_.Add(glue);
    rows_.Add(glueType);
    rows_.Add(midiChannel);
    rows_.Add(groupID);
    markChanged();
}

void clsInstrumentsDBase::Clear() {
    rows_.Clear();
    markChanged();
}

void clsInstrumentsDBase::RemoveLast() {
    if (ItemCount() == 0) return;
    for (int32_t k = 0; k < kValuesPerRow; ++k) rows_.RemoveLast();
    markChanged();
}

void clsInstrumentsDBase::MIDIChannelPatch(int32_t index, int32_t value) {
    channelSounds_.Place(index, value);
    markChanged();
}

// Rows past the count keep their old values in the storage, so the staff
// number is checked against the rows in use rather than the storage.
VariantValue clsInstrumentsDBase::value(double index, int32_t k) const {
    const int32_t staff = platform::toLong(index);
    if (staff < 1 || staff > ItemCount()) return {};
    return rows_.Item((staff - 1) * kValuesPerRow + k);
}

} // namespace vl
