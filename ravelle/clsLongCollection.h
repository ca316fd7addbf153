#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ravelle {

// A growable list of 32-bit integers, items 1 to Count. Removing moves the
// last item into the hole, so the order is the order of addition only until
// the first removal. The storage grows in steps of 10 and never shrinks.
class clsLongCollection {
public:
    static constexpr int32_t kGrowStep = 10;

    clsLongCollection();

    void Clear();
    void Add(int32_t nr);
    int32_t Count() const { return count_; }
    // Index 1 to Count; anything else raises the subscript-out-of-range error.
    int32_t Item(int32_t index) const;
    // Index 1 to Count; on an empty list it does nothing.
    void Remove(int32_t index);

    int32_t capacity() const { return static_cast<int32_t>(items_.size()) - 1; }

private:
    size_t slotOf(int32_t index) const;

    std::vector<int32_t> items_; // slot 0 unused, as in the one-based interface
    int32_t count_ = 0;
};

} // namespace ravelle
