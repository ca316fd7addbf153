#include "velmora/engraving/clsNotenbarFull.h"

#include "velmora/engraving/PixelMath.h"

namespace vl {

void clsNotenbarFull::Clear() {
    records_.clear();
    positionOfLine_.clear();
}

void clsNotenbarFull::Add(int32_t lineNr, int32_t row) {
    auto [at, added] = positionOfLine_.try_emplace(lineNr, records_.size());
    if (added) {
        records_.push_back({lineNr, row, row});
        return;
    }
    Record& record = records_[at->second];
    record.firstRow = smallerOf(row, record.firstRow);
    record.lastRow = largerOf(row, record.lastRow);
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
