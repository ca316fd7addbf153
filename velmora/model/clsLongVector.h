#pragma once
#include <cstdint>

#include "velmora/model/GrowableVector.h"

namespace vl {

// A growable vector of 32-bit integers; also used as a fixed table after
// Resize (a chord's note store, the staff table's channel sounds).
class clsLongVector : public GrowableVector<int32_t> {};

} // namespace vl
