#pragma once
#include "platform/com/DualInterface.h"
#include "platform/com/Guid.h"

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
#define IRECTKNACK_MEMBERS(X)                                                                                          \
    /* Replaces the list by the cells that the pixels x1 to x2, y1 to y2 (both ends included) cover. */                \
    X(METHOD, 1, Calculate, void, (std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2))                \
    X(METHOD, 2, AddRect, void,                                                                                        \
      (std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t color))                        \
    /* A record's fields by its index, counted from 1 (properties with an index: callers by name */                    \
    /* read them as properties or call them). */                                                                       \
    X(METHOD, 3, x1, std::int32_t, (std::int32_t index))                                                               \
    X(METHOD, 4, x2, std::int32_t, (std::int32_t index))                                                               \
    X(METHOD, 5, y1, std::int32_t, (std::int32_t index))                                                               \
    X(METHOD, 6, y2, std::int32_t, (std::int32_t index))                                                               \
    X(METHOD, 7, color, std::int32_t, (std::int32_t index))                                                            \
    X(METHOD, 8, Reset, void, ())                                                                                      \
    X(METHOD, 9, Count, std::int32_t, ())

class IRectKnack : public com::IDispatch {
    VELMORA_DUAL_INTERFACE(IRECTKNACK_MEMBERS)

protected:
    ~IRectKnack() = default;
};

} // namespace sorvex

VELMORA_DECLARE_IID(sorvex::IRectKnack, sorvex::IID_IRectKnack)
