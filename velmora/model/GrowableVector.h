#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/lang/RuntimeError.h"

namespace vl {

// The storage shared by the model's three vectors: 1-based positions, a count
// of elements in use and a capacity that starts at 10 and grows by exactly 10.
// Positions 1..capacity can be read and written whatever the count says,
// because some callers use a vector as a fixed table. Positions outside the
// storage never touch memory: they raise "subscript out of range".
template <class T>
class GrowableVector {
public:
    static constexpr int32_t kGrowStep = 10;

    GrowableVector() { Constructor(); }

    // Resets to an empty vector of capacity 10 with every position initial.
    void Constructor() {
        storage_.assign(kGrowStep, T{});
        count_ = 0;
    }

    // Forgets the elements but keeps the storage (and what it holds).
    void Clear() { count_ = 0; }

    int32_t Count() const { return count_; }
    int32_t TotalElementsCount() const { return static_cast<int32_t>(storage_.size()); }

    // Re-creates the storage for n positions, all initial; the count stays.
    void Resize(int32_t n) {
        if (n < 0 || n < count_)
            platform::raiseError(platform::ErrInvalidCall, "A vector cannot be resized below its count.");
        storage_.assign(static_cast<size_t>(n), T{});
    }

    const T& Retreive(int32_t i) const { return Item(i); }
    const T& Item(int32_t i) const { return storage_[slot(i)]; }
    void Place(int32_t i, T element) { storage_[slot(i)] = std::move(element); }

    void Add(T element) {
        growWhenFull();
        storage_[static_cast<size_t>(count_)] = std::move(element);
        ++count_;
    }

    void InsertAt(int32_t i, T element) {
        if (i < 1 || i > count_ + 1) platform::raiseError(platform::ErrSubscriptOutOfRange);
        growWhenFull();
        for (auto k = size_t(count_); k >= size_t(i); --k) storage_[k] = std::move(storage_[k - 1]);
        storage_[static_cast<size_t>(i - 1)] = std::move(element);
        ++count_;
    }

protected:
    bool inStorage(int32_t i) const { return i >= 1 && i <= TotalElementsCount(); }
    bool inCount(int32_t i) const { return i >= 1 && i <= count_; }

    size_t slot(int32_t i) const {
        if (!inStorage(i)) platform::raiseError(platform::ErrSubscriptOutOfRange);
        return static_cast<size_t>(i - 1);
    }

    void requireInCount(int32_t i) const {
        if (!inCount(i)) platform::raiseError(platform::ErrSubscriptOutOfRange);
    }

    T& at(int32_t i) { return storage_[slot(i)]; }
    void setCount(int32_t n) { count_ = n; }

private:
    void growWhenFull() {
        if (count_ >= TotalElementsCount()) storage_.resize(storage_.size() + kGrowStep);
    }

    std::vector<T> storage_;
    int32_t count_ = 0;
};

} // namespace vl
