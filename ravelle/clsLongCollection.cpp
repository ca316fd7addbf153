/*
 * Keeps a one-based list of integers in items_, whose slot 0 is never used; Add grows the vector
 * in steps of kGrowStep, and Remove fills the hole with the last item.
 */
#include "ravelle/clsLongCollection.h"

#include "platform/lang/Numeric.h"
#include "platform/lang/RuntimeError.h"

namespace ravelle {

clsLongCollection::clsLongCollection() : items_(kGrowStep + 1, 0) {}

void clsLongCollection::Clear() { count_ = 0; }

void clsLongCollection::Add(int32_t nr) {
    int32_t newCount = platform::addChecked(count_, 1);
    // capacity() is the size minus slot 0, so the eleventh Add on a new list sees 11 > 10 and
    // grows the vector from 11 to 21 slots.
    if (newCount > capacity()) items_.resize(items_.size() + kGrowStep, 0);
    count_ = newCount;
    items_[static_cast<size_t>(count_)] = nr;
}

size_t clsLongCollection::slotOf(int32_t index) const {
    if (index < 1 || index > count_) platform::raiseError(platform::ErrSubscriptOutOfRange);
    return static_cast<size_t>(index);
}

int32_t clsLongCollection::Item(int32_t index) const { return items_[slotOf(index)]; }

void clsLongCollection::Remove(int32_t index) {
    if (count_ == 0) return;
    // Removing the last index copies that item onto itself before Count drops.
    items_[slotOf(index)] = items_[static_cast<size_t>(count_)];
    --count_;
}

} // namespace ravelle
