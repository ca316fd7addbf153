/*
 * Holds up to kCapacity time-stamped messages in call-order slots and answers time-window queries
 * for the player. add and clear change the table and mark the time-ordered index stale. collectDue
 * and firstAtOrAfter rebuild that index lazily, under the same lock, and then binary-search it.
 * The scratch vectors are reserved in the constructor.
 */
#include "sonavox/TimedEventQueue.h"

#include <algorithm>
#include <numeric>

namespace sonavox {

// Reserving both index vectors at full capacity lets the later resize and push_back calls stay
// within capacity.
TimedEventQueue::TimedEventQueue() : slots_(kCapacity) {
    byTime_.reserve(kCapacity);
    window_.reserve(kCapacity);
}

bool TimedEventQueue::add(int32_t timestamp, uint32_t message) {
    std::lock_guard lock(mutex_);
    // A full table refuses the message, leaving count_, latest_ and the index as they were.
    if (count_ >= kCapacity) return false;
    slots_[static_cast<std::size_t>(count_++)] = {timestamp, message};
    // latest_ only grows until clear, so anyAtOrAfter can answer without sorting.
    latest_ = std::max(latest_, timestamp);
    sorted_ = false;
    return true;
}

void TimedEventQueue::clear() {
    std::lock_guard lock(mutex_);
    count_ = 0;
    latest_ = std::numeric_limits<int32_t>::min();
    // After a clear, the next query rebuilds an empty index.
    sorted_ = false;
}

int TimedEventQueue::count() const {
    std::lock_guard lock(mutex_);
    return count_;
}

// std::sort with the slot as tie-break, not std::stable_sort: the latter may
// allocate, and the worker calls this while it plays.
void TimedEventQueue::sortIfChangedLocked() const {
    if (sorted_) return;
    byTime_.resize(static_cast<std::size_t>(count_));
    std::iota(byTime_.begin(), byTime_.end(), 0);
    std::sort(byTime_.begin(), byTime_.end(), [this](int a, int b) {
        const int32_t ta = slots_[static_cast<std::size_t>(a)].timestamp;
        const int32_t tb = slots_[static_cast<std::size_t>(b)].timestamp;
        // Equal time stamps are ordered by slot, so events queued for one tick stay in call order,
        // just as a stable sort would keep them.
        return ta != tb ? ta < tb : a < b;
    });
    sorted_ = true;
}

std::vector<int>::const_iterator TimedEventQueue::firstSlotAtOrAfterLocked(int32_t position) const {
    sortIfChangedLocked();
    // This finds the first index entry whose time stamp is not below position, or end when every
    // stamp is earlier.
    return std::lower_bound(byTime_.cbegin(), byTime_.cend(), position, [this](int slot, int32_t time) {
        return slots_[static_cast<std::size_t>(slot)].timestamp < time;
    });
}

// The window's slots are found in time-stamp order and sent in slot order,
// so messages of one window keep the order they were queued in.
void TimedEventQueue::collectDue(int32_t from, int32_t to, std::vector<uint32_t>& due) const {
    due.clear();
    std::lock_guard lock(mutex_);
    window_.clear();
    for (auto it = firstSlotAtOrAfterLocked(from);
         it != byTime_.end() && slots_[static_cast<std::size_t>(*it)].timestamp < to; ++it)
        window_.push_back(*it);
    // Sorting the slot numbers restores call order within the window, for example slots 7, 2 and 5
    // become 2, 5 and 7.
    std::sort(window_.begin(), window_.end());
    for (int slot : window_) due.push_back(slots_[static_cast<std::size_t>(slot)].message);
}

bool TimedEventQueue::anyAtOrAfter(int32_t position) const {
    std::lock_guard lock(mutex_);
    // An empty table answers false even though latest_ holds its lowest value.
    return count_ > 0 && latest_ >= position;
}

std::optional<int32_t> TimedEventQueue::firstAtOrAfter(int32_t position) const {
    std::lock_guard lock(mutex_);
    auto first = firstSlotAtOrAfterLocked(position);
    // No time stamp at or after position gives an empty optional.
    if (first == byTime_.cend()) return std::nullopt;
    return slots_[static_cast<std::size_t>(*first)].timestamp;
}

} // namespace sonavox
