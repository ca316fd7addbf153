#pragma once
#include "ravelle/RavelleInterfaces.h"

#include "platform/com/DispatchObject.h"

// The dialog factory: holds nothing, and each member makes a new dialog
// that its caller drives by name.
namespace ravelle::dialogs {

class clsRavelleGlobal final : public com::DispatchObject<clsRavelleGlobal, _clsRavelleGlobal> {
public:
    VELMORA_DUAL_OVERRIDES(CLSRAVELLEGLOBAL_MEMBERS)
};

} // namespace ravelle::dialogs
