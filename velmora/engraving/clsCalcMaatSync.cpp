/*
 * Feeds a bar's voice-measures to ColumnAlignment through the Measures adapter, which reads chord
 * counts and accidental widths and writes each chord's x and time back into it. SyncBar resets,
 * adds every measure of the bar, aligns them, stores the width on the bar and then drops the
 * references. The slots of measures_ are reused from bar to bar: count_ counts the live ones and
 * the vector only grows.
 */
#include "velmora/engraving/clsCalcMaatSync.h"

#include "velmora/engraving/ChordGeometry.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsSyncMaat.h"

#include "platform/lang/RuntimeError.h"

#include <limits>

namespace vl {

namespace {

// Positions and times are summed in 64 bits; what is stored in a chord or
// a bar must fit its 32-bit field.
int32_t narrowed(int64_t value) {
    // The overflow error is raised instead of cutting a 64-bit sum down to 32 bits.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        platform::raiseError(platform::ErrOverflow);
    return int32_t(value);
}

} // namespace

void clsCalcMaatSync::AddMaat(std::shared_ptr<clsMaat> m) {
    if (!m) platform::raiseError(platform::ErrObjectNotSet);
    if (count_ == measures_.size()) measures_.emplace_back();
    measures_[count_++] = std::move(m);
}

int32_t clsCalcMaatSync::Measures::ChordCount(size_t voice) const { return owner_.measures_[voice]->GetAccoordCount(); }

int64_t clsCalcMaatSync::Measures::AccidentalsWidth(size_t voice, int32_t chord) const {
    const auto& item = owner_.measures_[voice]->GetAccoordItem(chord);
    return item ? ChordGeometry(*item).CrossesMolesUsedWidth() : 0;
}

AlignedChord clsCalcMaatSync::Measures::Place(size_t voice, int32_t chord, int64_t x, int64_t time) {
    const auto& item = owner_.measures_[voice]->GetAccoordItem(chord);
    // A missing chord gets no position or time and answers a default AlignedChord.
    if (!item) return {};
    item->XunitsInMeasure(narrowed(x));
    item->TimeInMeasure(narrowed(time));
    return {item->Duration(), item->WunitsInMeasure()};
}

void clsCalcMaatSync::DoSync() {
    // The class's lead-in must equal the alignment's; the build fails otherwise.
    static_assert(kLeadIn == ColumnAlignment<Measures>::kLeadIn);
    Measures measures(*this);
    SyncWidth = narrowed(alignment_.Align(measures));
}

void clsCalcMaatSync::SyncBar(clsSyncMaat& bar) {
    Reset();
    for (int32_t i = 1; i <= bar.GetMaatCount(); ++i) AddMaat(bar.GetMaatItem(i));
    DoSync();
    bar.WUnits(SyncWidth);
    bar.GetDirty()->Change(false);
    // The bar's measures stay referenced only while it is laid out.
    for (size_t s = 0; s < count_; ++s) measures_[s].reset();
    Reset();
}

} // namespace vl
