#pragma once
#include <cstdint>

#include "velmora/model/GrowableVector.h"
#include "velmora/model/VariantValue.h"

namespace vl {

// A growable vector of variant values. Unlike the other vectors it forgives
// positions outside its storage: reading gives an empty value and writing
// does nothing.
class clsVariantVector : public GrowableVector<VariantValue> {
public:
    VariantValue Retreive(int32_t i) const { return Item(i); }
    VariantValue Item(int32_t i) const;
    void Place(int32_t i, VariantValue element);
    // Drops the last element from the count; nothing when the vector is empty.
    void RemoveLast();
};

} // namespace vl
