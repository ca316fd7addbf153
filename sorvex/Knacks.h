#pragma once
#include "platform/com/DispatchObject.h"
#include "sorvex/IKnacks.h"

// "Knacks Class": the bitmap resize service with its test members. It has
// no state of its own; every call works on the compositor it is given.
namespace sorvex {

class Knacks final : public com::DispatchObject<Knacks, IKnacks> {
public:
    VELMORA_DUAL_OVERRIDES(IKNACKS_MEMBERS)
};

} // namespace sorvex
