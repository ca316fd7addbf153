#pragma once
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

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
class IVectorKnack : public com::IDispatch {
public:
    enum Dispid : com::DISPID {
        DISPID_Constructor = 1,
        DISPID_AddPoint = 2,
        DISPID_Render = 3,
        DISPID_GetBitmap = 4,
        DISPID_BoundTop = 5,
        DISPID_BoundLeft = 6,
    };

    // Works on this compositor from now on.
    virtual void Constructor(com::IDispatch* Layrix) = 0;
    virtual void AddPoint(float x, float y) = 0;
    // Makes the mask of the polygon of the points added so far.
    virtual void Render() = 0;
    // The mask's BitmapID, -1 while there is none.
    virtual std::int32_t GetBitmap() = 0;
    // The mask's top-left corner in the compositor's coordinates.
    virtual std::int32_t BoundTop() = 0;
    virtual std::int32_t BoundLeft() = 0;

protected:
    ~IVectorKnack() = default;
};

} // namespace sorvex

VELMORA_DECLARE_IID(sorvex::IVectorKnack, sorvex::IID_IVectorKnack)
