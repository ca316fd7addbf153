#pragma once
#include "kivkit/KivkitGuids.h"
#include "platform/com/DualInterface.h"

#include <string>

// The script machine's dual interface: C++ callers use these members,
// callers by name or DISPID reach the same through IDispatch.
namespace kivkit {

#define IVM_MEMBERS(X)                                                                                                 \
    /* A new object of the class loaded last under Name (a global class gives Global); none for a class */             \
    /* that is not loaded. */                                                                                          \
    X(HR_METHOD, 1, CreateObject, (const std::string& Name, com::IDispatch** retVal))                                  \
    /* Loads one class file. E_FAIL when it cannot be read or is refused. */                                           \
    X(HR_METHOD, 2, LoadFile, (const std::string& FileName))                                                           \
    /* Binds the event handlers of every loaded class again. */                                                        \
    X(HR_METHOD, 4, Test1, ())                                                                                         \
    X(HR_PROPERTY, 5, Global, com::IDispatch*)

class IVM : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(IVM_MEMBERS)

protected:
    ~IVM() = default;
};

} // namespace kivkit

VELMORA_DECLARE_IID(kivkit::IVM, kivkit::IID_IVM)
