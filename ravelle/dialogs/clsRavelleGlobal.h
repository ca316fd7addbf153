#pragma once
#include "ravelle/RavelleInterfaces.h"

#include "platform/com/DispatchObject.h"

// The dialog factory: holds nothing, and each member makes a new dialog
// that its caller drives by name.
namespace ravelle::dialogs {

class clsRavelleGlobal final : public com::DispatchObject<clsRavelleGlobal, _clsRavelleGlobal> {
public:
    static const com::DispatchTable& dispatchTable();

    com::ComPtr<com::IDispatch> FORMMRC() override;
    com::ComPtr<com::IDispatch> FORMMRC2() override;
    com::ComPtr<com::IDispatch> FORMCC() override;
    com::ComPtr<com::IDispatch> FORMTC() override;
    com::ComPtr<com::IDispatch> FORMKSC() override;
    com::ComPtr<com::IDispatch> FORMMS() override;
    com::ComPtr<com::IDispatch> FORMIB() override;
    com::ComPtr<com::IDispatch> FORMETS() override;
    com::ComPtr<com::IDispatch> FORMNDW() override;
    com::ComPtr<com::IDispatch> FORMPS() override;
    com::ComPtr<com::IDispatch> FORML() override;
};

} // namespace ravelle::dialogs
