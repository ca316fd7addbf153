#pragma once
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

#include <cstdint>

// The rectangle coverage of the Sorvex library (type library SORVEXLib).
namespace sorvex {

// {2B034062-41AD-11D7-B551-E6BE9DE5BA72}
inline constexpr com::IID IID_IRectKnack = {
    0x2B034062, 0x41AD, 0x11D7, {0xB5, 0x51, 0xE6, 0xBE, 0x9D, 0xE5, 0xBA, 0x72}};
// {2B034063-41AD-11D7-B551-E6BE9DE5BA72}
inline constexpr com::CLSID CLSID_RectKnack = {
    0x2B034063, 0x41AD, 0x11D7, {0xB5, 0x51, 0xE6, 0xBE, 0x9D, 0xE5, 0xBA, 0x72}};

inline constexpr const char* kRectKnackProgId = "RectKnack.RectKnack.1";
inline constexpr const char* kRectKnackVersionIndependentProgId = "RectKnack.RectKnack";

// A list of cell rectangles (in units of 8 x 8 pixel cells) with their
// coverage as colour. Members raise run-time errors (platform::RuntimeError)
// for what they refuse.
class IRectKnack : public com::IDispatch {
public:
    enum Dispid : com::DISPID {
        DISPID_Calculate = 1,
        DISPID_AddRect = 2,
        DISPID_x1 = 3,
        DISPID_x2 = 4,
        DISPID_y1 = 5,
        DISPID_y2 = 6,
        DISPID_color = 7,
        DISPID_Reset = 8,
        DISPID_Count = 9,
    };

    // Replaces the list by the cells that the pixels x1 to x2, y1 to y2
    // (both ends included) cover.
    virtual void Calculate(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
    virtual void AddRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t color) = 0;
    // A record's fields by its index, counted from 1.
    virtual std::int32_t x1(std::int32_t index) = 0;
    virtual std::int32_t x2(std::int32_t index) = 0;
    virtual std::int32_t y1(std::int32_t index) = 0;
    virtual std::int32_t y2(std::int32_t index) = 0;
    virtual std::int32_t color(std::int32_t index) = 0;
    virtual void Reset() = 0;
    virtual std::int32_t Count() = 0;

protected:
    ~IRectKnack() = default;
};

} // namespace sorvex

VELMORA_DECLARE_IID(sorvex::IRectKnack, sorvex::IID_IRectKnack)
