#pragma once
#include "common/DebugLog.h"
#include "platform/com/Unknown.h"

#include <cstdint>
#include <memory>

namespace common {

// The outside logger component, when it is installed on the machine.
inline constexpr com::CLSID kLoggerClsid = {
    0x9D0654E5, 0x15DA, 0x11D6, {0xB5, 0x51, 0x85, 0x9B, 0x5C, 0xD9, 0x29, 0x70}};
inline constexpr com::IID kLoggerIid = {0x9D0655E4, 0x15DA, 0x11D6, {0xB5, 0x51, 0x85, 0x9B, 0x5C, 0xD9, 0x29, 0x70}};

// The logger's interface: after the three reference-counting methods, five
// slots, of which the hook calls the first (open the log), the third (text
// record) and the fifth (value record). Texts are 8-bit, in the single-byte
// code page.
class ILoggerComponent : public com::IUnknown {
public:
    virtual com::HRESULT OpenLog(const char* fileName) = 0;
    virtual com::HRESULT Unused2() = 0;
    virtual com::HRESULT TextRecord(const void* object, const char* className, const char* text) = 0;
    virtual com::HRESULT Unused4() = 0;
    virtual com::HRESULT ValueRecord(std::int32_t value, const char* separator, const char* tag) = 0;

protected:
    ~ILoggerComponent() = default; // objects die through Release
};

// Creates the installed logger component, or answers null when the registry
// store does not name it or its creation is refused. A class the host
// registered in the process serves it first. Libraries never go looking for
// it among the program's own libraries: it is not one of them.
std::unique_ptr<DebugLogger> createInstalledLogger();

// At library load: look for the installed logger and open its log.
void DebugLogOpenInstalled();

} // namespace common

VELMORA_DECLARE_IID(common::ILoggerComponent, common::kLoggerIid)
