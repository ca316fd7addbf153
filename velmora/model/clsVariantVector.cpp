/*
 * Puts an inStorage check in front of GrowableVector's Item and Place, so out-of-range reads
 * return an empty value and out-of-range writes are dropped.
 */
#include "velmora/model/clsVariantVector.h"

namespace vl {

VariantValue clsVariantVector::Item(int32_t i) const {
    if (!inStorage(i)) return {};
    return GrowableVector::Item(i);
}

void clsVariantVector::Place(int32_t i, VariantValue element) {
    if (inStorage(i)) GrowableVector::Place(i, std::move(element));
}

void clsVariantVector::RemoveLast() {
    if (Count() > 0) setCount(Count() - 1);
}

} // namespace vl
