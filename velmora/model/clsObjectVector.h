#pragma once
#include <cstdint>
#include <memory>

#include "velmora/model/GrowableVector.h"

namespace vl {

// A growable vector of shared object references. Find and RemoveItem go by
// identity (the very object), not by equal content.
template <class T>
class clsObjectVector : public GrowableVector<std::shared_ptr<T>> {
    using Base = GrowableVector<std::shared_ptr<T>>;

public:
    // The element at i, which must be one of the elements in use: positions
    // past the count may still hold old references (after Clear).
    const std::shared_ptr<T>& ItemInUse(int32_t i) const {
        this->requireInCount(i);
        return this->Item(i);
    }

    // The last position, 1..Count, that holds obj itself; -1 when none does.
    int32_t Find(const std::shared_ptr<T>& obj) const { return Find(obj.get()); }
    int32_t Find(const T* obj) const {
        int32_t found = -1;
        for (int32_t i = 1; i <= this->Count(); ++i)
            if (this->Item(i).get() == obj) found = i;
        return found;
    }

    // Closes the gap at i; the freed last position no longer holds anything.
    void Remove(int32_t i) {
        this->requireInCount(i);
        const int32_t count = this->Count();
        for (int32_t k = i; k < count; ++k) this->at(k) = std::move(this->at(k + 1));
        this->at(count).reset();
        this->setCount(count - 1);
    }

    // Removes the last occurrence of obj; nothing when it is not held.
    void RemoveItem(const std::shared_ptr<T>& obj) {
        const int32_t p = Find(obj);
        if (p != -1) Remove(p);
    }

    void Swap(int32_t i, int32_t j) {
        this->requireInCount(i);
        this->requireInCount(j);
        std::swap(this->at(i), this->at(j));
    }
};

} // namespace vl
