/*
 * Keeps the first and last row each staff line number covers, with records_ holding the rows and
 * positionOfLine_ giving each line number's index in it, and tracks the highest and lowest line
 * number seen.
 */
#include "velmora/engraving/clsNotenbarFull.h"

#include "velmora/services/ModuleProcedures.h"

#include <algorithm>

namespace vl {

void clsNotenbarFull::Clear() {
    records_.clear();
    positionOfLine_.clear();
    topLine_ = bottomLine_ = 0;
}

void clsNotenbarFull::Add(int32_t lineNr, int32_t row) {
    // try_emplace inserts only for a new line, with the next free index of records_, which
    // push_back then fills.
    auto [at, added] = positionOfLine_.try_emplace(lineNr, records_.size());
    if (added) {
        // An empty records_ means this is the first line, so both bounds are set to it outright.
        topLine_ = records_.empty() ? lineNr : std::min(topLine_, lineNr);
        bottomLine_ = records_.empty() ? lineNr : std::max(bottomLine_, lineNr);
        records_.push_back({lineNr, row, row});
        return;
    }
    Record& record = records_[at->second];
    record.firstRow = *GetArrayMin({row, record.firstRow});
    record.lastRow = *GetArrayMax({row, record.lastRow});
}

const clsNotenbarFull::Record* clsNotenbarFull::find(int32_t lineNr) const {
    auto at = positionOfLine_.find(lineNr);
    return at == positionOfLine_.end() ? nullptr : &records_[at->second];
}

int32_t clsNotenbarFull::GetMinYPix(int32_t lineNr) const {
    const Record* record = find(lineNr);
    return record ? record->firstRow : 0;
}

int32_t clsNotenbarFull::GetMaxYPix(int32_t lineNr) const {
    const Record* record = find(lineNr);
    return record ? record->lastRow : 0;
}

} // namespace vl
