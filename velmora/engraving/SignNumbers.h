#pragma once
#include <cstdint>

// Sign numbers of the glyph set: the index of each glyph in the sign table.
namespace vl::sign {

inline constexpr int32_t kSharp = 0;
inline constexpr int32_t kNatural = 1;
inline constexpr int32_t kFlat = 2;
inline constexpr int32_t kGClef = 3;
inline constexpr int32_t kFClef = 4;
inline constexpr int32_t kKeySignature = 5;
inline constexpr int32_t kEighthRest = 6;
inline constexpr int32_t kQuarterRest = 7;
inline constexpr int32_t kDot = 8;
inline constexpr int32_t kHalfRest = 9;
inline constexpr int32_t kWholeRest = 10;
inline constexpr int32_t kDoubleSharp = 11;
inline constexpr int32_t kDoubleFlat = 12;
inline constexpr int32_t kInsertBar = 13;
inline constexpr int32_t kDeleteBar = 14;
inline constexpr int32_t kSixteenthRest = 15;
inline constexpr int32_t kThirtySecondRest = 16;
inline constexpr int32_t kSixtyFourthRest = 17;
inline constexpr int32_t kHundredTwentyEighthRest = 18;
inline constexpr int32_t kUndeterminedTime = 19;
inline constexpr int32_t kUndeterminedClef = 20;
inline constexpr int32_t kCClef = 22;
// The repeat signs of one staff, and the same signs as one row each to tile
// down a group of joined staves.
inline constexpr int32_t kRepeatLeft = 23;
inline constexpr int32_t kRepeatRight = 24;
inline constexpr int32_t kRepeatShortLeft = 26;
inline constexpr int32_t kRepeatLeftLines = 27;
inline constexpr int32_t kRepeatRightLines = 28;
inline constexpr int32_t kRepeatShortLeftLines = 29;
inline constexpr int32_t kBrace = 30;
inline constexpr int32_t kDigit0 = 31;
inline constexpr int32_t kTupletThree = 41;
inline constexpr int32_t kCommonTime = 42;
inline constexpr int32_t kAllaBreve = 43;
inline constexpr int32_t kTupletThreeInParentheses = 44;
inline constexpr int32_t kFlagOfUpStem = 100;
inline constexpr int32_t kFlagOfDownStem = 101;
inline constexpr int32_t kFilledHead = 102;
inline constexpr int32_t kOpenHead = 103;
inline constexpr int32_t kStaffStrip = 104;
inline constexpr int32_t kAllLinesStrip = 105;

inline constexpr int32_t kCount = 106; // sign numbers 0 to 105
inline constexpr bool isSignNr(int32_t signNr) { return signNr >= 0 && signNr < kCount; }

} // namespace vl::sign
