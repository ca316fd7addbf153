#pragma once
#include "platform/com/DualInterface.h"
#include "platform/com/Guid.h"

#include <cstdint>

// The polygon mask of the Sorvex library (type library SORVEXLib).
namespace sorvex {

// {2E652080-E51D-11D6-A19E-F246AB81C70A}
inline constexpr com::IID IID_IVectorKnack = {
    0x2E652080, 0xE51D, 0x11D6, {0xA1, 0x9E, 0xF2, 0x46, 0xAB, 0x81, 0xC7, 0x0A}};
// {2E652081-E51D-11D6-A19E-F246AB81C70A}
inline constexpr com::CLSID CLSID_VectorKnack = {
    0x2E652081, 0xE51D, 0x11D6, {0xA1, 0x9E, 0xF2, 0x46, 0xAB, 0x81, 0xC7, 0x0A}};

inline constexpr const char* kVectorKnackProgId = "VectorKnack.VectorKnack.1";
inline constexpr const char* kVectorKnackVersionIndependentProgId = "VectorKnack.VectorKnack";

// Members raise run-time errors (platform::RuntimeError) for what they
// refuse.
#define IVECTORKNACK_MEMBERS(X)                                                                                        \
    /* Works on this compositor from now on. */                                                                        \
    X(METHOD, 1, Constructor, void, (com::IDispatch * Layrix))                                                         \
    X(METHOD, 2, AddPoint, void, (float x, float y))                                                                   \
    /* Makes the mask of the polygon of the points added so far. */                                                    \
    X(METHOD, 3, Render, void, ())                                                                                     \
    /* The mask's BitmapID, -1 while there is none. */                                                                 \
    X(METHOD, 4, GetBitmap, std::int32_t, ())                                                                          \
    /* The mask's top-left corner in the compositor's coordinates. */                                                  \
    X(METHOD, 5, BoundTop, std::int32_t, ())                                                                           \
    X(METHOD, 6, BoundLeft, std::int32_t, ())

class IVectorKnack : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(IVECTORKNACK_MEMBERS)

protected:
    ~IVectorKnack() = default;
};

} // namespace sorvex

VELMORA_DECLARE_IID(sorvex::IVectorKnack, sorvex::IID_IVectorKnack)
