/*
 * Two append-only tables of bar and chord times, each query scanning a whole table. Bar lookup
 * takes the last matching record in the order they were added; chord lookup first finds the latest
 * chord time at or before the position, then picks among the records of exactly that time.
 */
#include "velmora/editor/clsPlaybackHelp.h"

#include "velmora/model/clsAccoord.h"

#include <algorithm>

namespace vl {

bool clsPlaybackHelp::AddMeasure(int32_t MaatNr, int32_t timestamp) {
    if (MeasureCount() >= kCapacity) return false;
    measures_.push_back({MaatNr, timestamp});
    return true;
}

bool clsPlaybackHelp::AddAccoord(const std::shared_ptr<clsAccoord>& acc, int32_t timestamp) {
    if (AccoordCount() >= kCapacity) return false;
    accoords_.push_back({acc, timestamp});
    return true;
}

void clsPlaybackHelp::Clear() {
    measures_.clear();
    accoords_.clear();
}

int32_t clsPlaybackHelp::GetMeasureNr(int32_t timestamp) const {
    int32_t result = 0;
    // Taking the last matching record gives the latest bar only when bars were added in time
    // order.
    for (const MeasureStamp& record : measures_)
        if (record.timestamp <= timestamp) result = record.maatNr;
    return result;
}

int32_t clsPlaybackHelp::GetTimestampUnder(int32_t timestamp) const {
    int32_t under = 0;
    for (const AccoordStamp& record : accoords_)
        if (record.timestamp <= timestamp) under = std::max(under, record.timestamp);
    return under;
}

std::shared_ptr<clsAccoord> clsPlaybackHelp::GetAcc(int32_t timestamp) const {
    const int32_t under = GetTimestampUnder(timestamp);
    std::shared_ptr<clsAccoord> last, lastNote;
    for (const AccoordStamp& record : accoords_) {
        // Only records of exactly that time count, and chords deleted meanwhile are skipped.
        if (record.timestamp != under) continue;
        std::shared_ptr<clsAccoord> acc = record.acc.lock();
        if (!acc) continue;
        last = acc;
        if (acc->IsNote()) lastNote = acc;
    }
    // A chord of notes wins over a rest at the same time; when every chord of that time is gone,
    // the answer is null.
    return lastNote ? lastNote : last;
}

} // namespace vl
