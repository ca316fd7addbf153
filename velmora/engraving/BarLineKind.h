#pragma once
#include <cstdint>

// The kinds of sign a staff line draws across its staves at a bar boundary
// (StaffLineDrawing::MaatDraw), and the name columns at the start of a line.
namespace vl::barline {

inline constexpr int32_t kLeftRepeat = 1;
// A left repeat right after a right repeat: the short form, so the two
// share the thick line.
inline constexpr int32_t kLeftRepeatAfterRightRepeat = 2;
inline constexpr int32_t kRightRepeat = 10;
inline constexpr int32_t kOrdinary = 11;
inline constexpr int32_t kClosing = 12;
inline constexpr int32_t kDouble = 13;
// The staff names before the score's first line, and the short names and
// first bar number before every later line.
inline constexpr int32_t kFirstLineNames = 20;
inline constexpr int32_t kLaterLineNames = 21;

} // namespace vl::barline
