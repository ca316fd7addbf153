#pragma once
#include "kivkit/KivkitGuids.h"
#include "platform/com/Variant.h"

#include <cstdint>

// The run-time functions that compiled scripts call: conversions, a message
// box, objects as numbers, event connections and a late call with a DISPID
// chosen at run time. A dual interface: the same members by vtable, by name
// and by DISPID.
namespace kivkit {

class IVMAConversion : public com::IDispatch {
public:
    enum Dispid : com::DISPID {
        DISPID_Fix = 1,
        DISPID_Chr = 2,
        DISPID_Conversion = 3,
        DISPID_Mid = 4,
        DISPID_MsgBox = 5,
        DISPID_CDisp2Long = 6,
        DISPID_CLong2Disp = 7,
        DISPID_ConnectionPoint_Advise = 8,
        DISPID_ConnectionPoint_Unadvise = 9,
        DISPID_InvokeMethodEx = 10,
    };

    virtual com::HRESULT Fix(const com::VARIANT& Number, com::VARIANT* retVal) = 0;
    virtual com::HRESULT Chr(int32_t CharCode, com::BSTR* retVal) = 0;
    virtual com::HRESULT Conversion(com::IDispatch** retVal) = 0;
    virtual com::HRESULT Mid(com::BSTR string, int32_t Start, const com::VARIANT& Length, com::BSTR* retVal) = 0;
    virtual com::HRESULT MsgBox(com::BSTR prompt, const com::VARIANT& Buttons, const com::VARIANT& Title,
                                int32_t* retVal) = 0;
    virtual com::HRESULT CDisp2Long(com::IDispatch* disp, int32_t* retVal) = 0;
    virtual com::HRESULT CLong2Disp(int32_t l, com::IDispatch** retVal) = 0;
    virtual com::HRESULT ConnectionPoint_Advise(com::IDispatch* disp_eventtalker, com::IDispatch* disp_listener,
                                                int32_t* retVal) = 0;
    virtual com::HRESULT ConnectionPoint_Unadvise(com::IDispatch* disp_eventtalker, int32_t cookienr) = 0;
    // args: arg1 to arg9; the first ArgCount of them are passed.
    virtual com::HRESULT InvokeMethodEx(com::IDispatch* object, int32_t DispID, int32_t ArgCount,
                                        const com::VARIANT* const (&args)[9]) = 0;

protected:
    ~IVMAConversion() = default;
};

} // namespace kivkit

VELMORA_DECLARE_IID(kivkit::IVMAConversion, kivkit::IID_IVMAConversion)
