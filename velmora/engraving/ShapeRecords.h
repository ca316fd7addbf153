#pragma once
#include <cstdint>
#include <string>

namespace ravelle {
class ChunkWriter;
class ChunkReader;
} // namespace ravelle

// The fields of the shape records in a document, and the values a record
// may hold. A record is read whole into plain values and checked before a
// shape takes them, so a refused record changes nothing; the limits keep
// every stored value within what the drawing can place at any zoom the kit
// accepts.
namespace vl::shaperecord {

// The run-time error of a record that holds a value no shape can show.
inline constexpr int kErrInvalidFileFormat = 321;

// Coordinates in page units, either way from the page origin: ten thousand
// page widths, and still inside 32-bit pixels at the largest zoom.
inline constexpr int32_t kCoordinateLimit = 100'000'000;
// Font sizes at zoom 1, as the text-shape dialog offers them and below.
inline constexpr int32_t kSmallestTextSize = 1;
inline constexpr int32_t kLargestTextSize = 2000;
// Characters of a text shape: the longest line the compositor draws whole.
inline constexpr int32_t kLongestText = 9999;
// The document pictures a stretched image can show (bow up, bow down,
// decrescendo, crescendo), by their fixed BitmapIDs.
inline constexpr int32_t kFirstStretchablePicture = 2;
inline constexpr int32_t kLastStretchablePicture = 5;

// The characters of a text as a record counts them: the UTF-8 bytes that
// start a character.
int64_t characterCount(const std::string& text);

// A coordinate as stored: the nearest whole number, halves to the even one.
void writeCoordinate(ravelle::ChunkWriter& x, double units);
// A stored coordinate, refused outside the limit.
double readCoordinate(ravelle::ChunkReader& x, const char* field);

// Each refuses a value outside its range with the invalid-file-format
// error, whose description names the value and the range.
void checkSign(int32_t signNr);
void checkStretchablePicture(int32_t bitmapId);
void checkBorderWidth(int32_t width);
void checkTextSize(int32_t size);
void checkTextLength(const std::string& text);

} // namespace vl::shaperecord
