#pragma once
#include "kivkit/IVMAConversion.h"
#include "platform/com/DispatchObject.h"

// The run-time function object. It keeps no state of its own.
namespace kivkit {

class VMAConversion final : public com::DispatchObject<VMAConversion, IVMAConversion> {
public:
    static const com::DispatchTable& dispatchTable();

    com::HRESULT Fix(const com::VARIANT& Number, com::VARIANT* retVal) override;
    com::HRESULT Chr(int32_t CharCode, com::BSTR* retVal) override;
    com::HRESULT Conversion(com::IDispatch** retVal) override;
    com::HRESULT Mid(com::BSTR string, int32_t Start, const com::VARIANT& Length, com::BSTR* retVal) override;
    com::HRESULT MsgBox(com::BSTR prompt, const com::VARIANT& Buttons, const com::VARIANT& Title,
                        int32_t* retVal) override;
    com::HRESULT CDisp2Long(com::IDispatch* disp, int32_t* retVal) override;
    com::HRESULT CLong2Disp(int32_t l, com::IDispatch** retVal) override;
    com::HRESULT ConnectionPoint_Advise(com::IDispatch* disp_eventtalker, com::IDispatch* disp_listener,
                                        int32_t* retVal) override;
    com::HRESULT ConnectionPoint_Unadvise(com::IDispatch* disp_eventtalker, int32_t cookienr) override;
    com::HRESULT InvokeMethodEx(com::IDispatch* object, int32_t DispID, int32_t ArgCount,
                                const com::VARIANT* const (&args)[9]) override;
};

} // namespace kivkit
