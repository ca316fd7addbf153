#include "sonavox/TimedEventQueue.h"

namespace sonavox {

TimedEventQueue::TimedEventQueue() : slots_(kCapacity) {}

bool TimedEventQueue::add(int32_t timestamp, uint32_t message) {
    std::lock_guard lock(mutex_);
    if (count_ >= kCapacity) return false;
    slots_[static_cast<std::size_t>(count_++)] = {timestamp, message};
    return true;
}

void TimedEventQueue::clear() {
    std::lock_guard lock(mutex_);
    count_ = 0;
}

int TimedEventQueue::count() const {
    std::lock_guard lock(mutex_);
    return count_;
}

void TimedEventQueue::collectDue(int32_t from, int32_t to, std::vector<uint32_t>& due) const {
    due.clear();
    std::lock_guard lock(mutex_);
    for (int i = 0; i < count_; ++i) {
        const TimedEvent& event = slots_[static_cast<std::size_t>(i)];
        if (from <= event.timestamp && event.timestamp < to) due.push_back(event.message);
    }
}

bool TimedEventQueue::anyAtOrAfter(int32_t position) const {
    std::lock_guard lock(mutex_);
    for (int i = count_ - 1; i >= 0; --i) {
        if (slots_[static_cast<std::size_t>(i)].timestamp >= position) return true;
    }
    return false;
}

} // namespace sonavox
