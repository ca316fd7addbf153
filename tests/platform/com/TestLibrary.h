#pragma once
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

// Identifiers of the small component library that the end-to-end tests
// build, register, load and unload.
namespace testlib {

inline constexpr com::CLSID CLSID_Greeter = {0x5A0C1002, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 2}};
inline constexpr com::IID DIID_GreeterEvents = {0x5A0C1002, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 2}};
inline constexpr com::DISPID kGreeted = 1;
// A class the host may register for the library to create while it loads.
inline constexpr com::CLSID CLSID_HostProbe = {0x5A0C1002, 0x0003, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 2}};

} // namespace testlib
