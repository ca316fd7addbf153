#include "velmora/engraving/clsCalcMaatSync.h"

#include "velmora/engraving/ChordGeometry.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsSyncMaat.h"

#include "platform/lang/RuntimeError.h"

#include <algorithm>
#include <limits>

namespace vl {

namespace {

// Positions and times are summed in 64 bits; what is stored in a chord or
// a bar must fit its 32-bit field.
int32_t narrowed(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        platform::raiseError(platform::ErrOverflow);
    return int32_t(value);
}

} // namespace

void clsCalcMaatSync::AddMaat(std::shared_ptr<clsMaat> m) {
    if (!m) platform::raiseError(platform::ErrObjectNotSet);
    if (count_ == slots_.size()) slots_.emplace_back();
    Slot& slot = slots_[count_++];
    slot = Slot{};
    slot.chordCount = m->GetAccoordCount();
    slot.measure = std::move(m);
}

// The smallest next time among the slots not done; false when all are done.
bool clsCalcMaatSync::earliestOpenTime(int64_t& time) const {
    bool found = false;
    for (size_t s = 0; s < count_; ++s) {
        const Slot& slot = slots_[s];
        if (slot.done) continue;
        if (!found || slot.nextTime < time) time = slot.nextTime;
        found = true;
    }
    return found;
}

int32_t clsCalcMaatSync::widestAccidentals(int64_t time) const {
    int32_t widest = 0;
    for (size_t s = 0; s < count_; ++s) {
        const Slot& slot = slots_[s];
        if (slot.done || slot.nextTime != time) continue;
        const auto& chord = slot.measure->GetAccoordItem(slot.nextIndex);
        if (chord) widest = std::max(widest, ChordGeometry(*chord).CrossesMolesUsedWidth());
    }
    return widest;
}

void clsCalcMaatSync::placeColumn(int64_t time, int64_t x) {
    for (size_t s = 0; s < count_; ++s) {
        Slot& slot = slots_[s];
        if (slot.done || slot.nextTime != time) continue;
        const auto& chord = slot.measure->GetAccoordItem(slot.nextIndex);
        slot.nextIndex += 1;
        slot.done = slot.nextIndex > slot.chordCount;
        if (!chord) continue;
        chord->XunitsInMeasure(narrowed(x));
        chord->TimeInMeasure(narrowed(time));
        slot.nextTime = time + chord->Duration();
        slot.rightEdge = x + chord->WunitsInMeasure();
    }
}

void clsCalcMaatSync::DoSync() {
    for (size_t s = 0; s < count_; ++s) {
        Slot& slot = slots_[s];
        slot.chordCount = slot.measure->GetAccoordCount();
        slot.nextTime = 0;
        slot.nextIndex = 1;
        slot.rightEdge = 0;
        slot.done = slot.chordCount == 0;
    }
    int64_t x = kLeadIn;
    int64_t time = 0;
    // Each pass places the next chord of at least the slot with the
    // earliest open time, so the loop ends after at most as many passes as
    // there are chords.
    while (earliestOpenTime(time)) {
        x += widestAccidentals(time);
        placeColumn(time, x);
        int64_t next = 0;
        if (!earliestOpenTime(next)) break;
        for (size_t s = 0; s < count_; ++s)
            if (slots_[s].nextTime == next) x = std::max(x, slots_[s].rightEdge);
    }
    for (size_t s = 0; s < count_; ++s) x = std::max(x, slots_[s].rightEdge);
    SyncWidth = narrowed(x);
}

void clsCalcMaatSync::SyncBar(clsSyncMaat& bar) {
    Reset();
    for (int32_t i = 1; i <= bar.GetMaatCount(); ++i) AddMaat(bar.GetMaatItem(i));
    DoSync();
    bar.WUnits(SyncWidth);
    bar.GetDirty()->Change(false);
    // The bar's measures stay referenced only while it is laid out.
    for (size_t s = 0; s < count_; ++s) slots_[s].measure.reset();
    Reset();
}

} // namespace vl
