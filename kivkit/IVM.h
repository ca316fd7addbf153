#pragma once
#include "kivkit/KivkitGuids.h"
#include "platform/com/Unknown.h"

#include <string>

// The script machine's dual interface: C++ callers use these members,
// callers by name or DISPID reach the same through IDispatch.
namespace kivkit {

class IVM : public com::IDispatch {
public:
    enum Dispid : com::DISPID {
        DISPID_CreateObject = 1,
        DISPID_LoadFile = 2,
        DISPID_Test1 = 4,
        DISPID_Global = 5,
    };

    // A new object of the class loaded last under Name (a global class
    // gives Global); none for a class that is not loaded.
    virtual com::HRESULT CreateObject(const std::string& Name, com::IDispatch** retVal) = 0;
    // Loads one class file. E_FAIL when it cannot be read or is refused.
    virtual com::HRESULT LoadFile(const std::string& FileName) = 0;
    // Binds the event handlers of every loaded class again.
    virtual com::HRESULT Test1() = 0;
    virtual com::HRESULT get_Global(com::IDispatch** pVal) = 0;
    virtual com::HRESULT put_Global(com::IDispatch* newVal) = 0;

protected:
    ~IVM() = default;
};

} // namespace kivkit

VELMORA_DECLARE_IID(kivkit::IVM, kivkit::IID_IVM)
