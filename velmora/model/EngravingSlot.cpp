#include "velmora/model/EngravingSlot.h"

namespace vl {

// Defined here so that the class has one home for its type information.
EngravingState::~EngravingState() = default;

} // namespace vl
