#pragma once
#include "sonavox/IMIDI2.h"

#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

namespace sonavox {

struct TimedEvent {
    int32_t timestamp = 0; // ticks
    uint32_t message = 0; // packed short MIDI message
};

// The fixed table of queued messages, kept in call order and never sorted.
// A worker reads it while it plays and the host may change it meanwhile, so
// every access takes the queue's own lock.
//
// A player asks many times a second for the few messages of a short window,
// so beside the table the queue keeps the slot numbers in time-stamp order,
// rebuilt on the first question after a change: a window is then found by a
// binary search instead of a pass over the whole table.
class TimedEventQueue {
public:
    static constexpr int kCapacity = kTimedOutCapacity;

    TimedEventQueue();

    // Answers false, changing nothing, once the table is full.
    bool add(int32_t timestamp, uint32_t message);
    void clear();
    int count() const;

    // The messages with from <= time stamp < to, in queue order. due is
    // refilled; it holds kCapacity messages without growing, so playback
    // allocates nothing.
    void collectDue(int32_t from, int32_t to, std::vector<uint32_t>& due) const;
    bool anyAtOrAfter(int32_t position) const;
    // The earliest time stamp at or after position, if any.
    std::optional<int32_t> firstAtOrAfter(int32_t position) const;

private:
    void sortIfChangedLocked() const;
    std::vector<int>::const_iterator firstSlotAtOrAfterLocked(int32_t position) const;

    mutable std::mutex mutex_;
    std::vector<TimedEvent> slots_;
    int count_ = 0;
    int32_t latest_ = std::numeric_limits<int32_t>::min(); // the largest time stamp queued
    // Slot numbers by time stamp, then by slot; valid while sorted_.
    mutable std::vector<int> byTime_;
    mutable std::vector<int> window_; // one window's slots, reused
    mutable bool sorted_ = true;
};

} // namespace sonavox
