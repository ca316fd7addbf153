/*
 * Checks the values of a shape record as they are read and refuses any value out of range with the
 * invalid-file-format error (321), whose description names the value and its range. Every public
 * check ends in checkRange or refuse, so each refusal carries the same prefix and error number.
 * readCoordinate checks the stored whole number before it returns it as a double.
 */
#include "velmora/engraving/ShapeRecords.h"

#include "velmora/engraving/PixelMath.h"
#include "velmora/engraving/SignNumbers.h"

#include "platform/lang/RuntimeError.h"
#include "ravelle/ChunkStream.h"

#include <algorithm>

namespace vl::shaperecord {

namespace {

// Marked noreturn, so callers can treat a failed check as the end of the read and skip any
// fall-through handling.
[[noreturn]] void refuse(const std::string& what) {
    platform::raiseError(kErrInvalidFileFormat, "Invalid shape record: " + what);
}

std::string range(int64_t low, int64_t high) { return std::to_string(low) + " to " + std::to_string(high); }

// Both bounds are inclusive. Because the comparison is done in int64, a 32-bit value and a negated
// limit compare without wrapping. For example, 100000001 read for field "x" gives "the coordinate
// x 100000001 lies outside -100000000 to 100000000".
void checkRange(int64_t value, int64_t low, int64_t high, const std::string& what) {
    if (value < low || value > high) refuse(what + " " + std::to_string(value) + " lies outside " + range(low, high));
}

// The sign numbers that name a glyph: 45 to 99 are empty slots.
bool signHasGlyph(int32_t signNr) {
    // Accepts 0 up to kTupletThreeInParentheses and kFlagOfUpStem up to kAllLinesStrip. Negative
    // numbers, the numbers between those two ranges and numbers past the last one are all refused.
    return (signNr >= 0 && signNr <= sign::kTupletThreeInParentheses) ||
        (signNr >= sign::kFlagOfUpStem && signNr <= sign::kAllLinesStrip);
}

} // namespace

int64_t characterCount(const std::string& text) {
    // Counts every byte whose top two bits are not 10, so UTF-8 continuation bytes are skipped.
    // "é" (0xC3 0xA9) counts as 1, ASCII text counts 1 per byte, and the empty text counts 0.
    return std::count_if(text.begin(), text.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; });
}

void writeCoordinate(ravelle::ChunkWriter& x, double units) { x.writeLong(roundedLong(units)); }

double readCoordinate(ravelle::ChunkReader& x, const char* field) {
    const int32_t value = x.readLong();
    // The check runs on the raw stored integer before it becomes a double, so a refused value is
    // never returned.
    checkRange(value, -kCoordinateLimit, kCoordinateLimit, std::string("the coordinate ") + field);
    return value;
}

void checkSign(int32_t signNr) {
    if (!signHasGlyph(signNr)) refuse("the sign number " + std::to_string(signNr) + " names no glyph");
}

void checkStretchablePicture(int32_t bitmapId) {
    checkRange(bitmapId, kFirstStretchablePicture, kLastStretchablePicture, "the picture");
}

void checkBorderWidth(int32_t width) { checkRange(width, 0, kCoordinateLimit, "the border width"); }

void checkTextSize(int32_t size) { checkRange(size, kSmallestTextSize, kLargestTextSize, "the text size"); }

void checkTextLength(const std::string& text) {
    if (characterCount(text) > kLongestText)
        refuse("a text of " + std::to_string(characterCount(text)) + " characters is longer than " +
               std::to_string(kLongestText));
}

} // namespace vl::shaperecord
