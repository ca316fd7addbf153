#pragma once
#include "platform/com/Unknown.h"

#include <cstdint>

// What the compositor control holds in bitmaps, for checking that a host's
// pictures cost what it shows. It is no member of the control's scripted
// interface: a host asks for it by QueryInterface.
namespace layrix {

inline constexpr com::IID IID_ILayrixMemory = {
    0x5E0C2A31, 0x7B44, 0x4F1D, {0x9C, 0x6E, 0x21, 0xA8, 0x3D, 0x55, 0x0B, 0x19}};

class ILayrixMemory : public com::IUnknown {
public:
    // The bytes of the pixels of every bitmap the compositor holds now.
    virtual com::HRESULT GetBitmapBytes(std::int64_t* bytes) = 0;

protected:
    ~ILayrixMemory() = default;
};

} // namespace layrix

VELMORA_DECLARE_IID(layrix::ILayrixMemory, layrix::IID_ILayrixMemory)
