/*
 * Hands a chord's lyric to the text sink in a fixed font and size, 402 units below the staff line,
 * centred on the given x.
 */
#include "velmora/engraving/ChordLyric.h"

#include "velmora/engraving/PixelMath.h"
#include "velmora/engraving/RenderResultSinks.h"
#include "velmora/model/clsAccoord.h"

namespace vl {

namespace {

constexpr const char* kLyricFont = "Times New Roman";
constexpr int32_t kLyricSize = 80;
constexpr double kLyricDrop = 402;
constexpr int32_t kTopCentre = 1;

} // namespace

void drawChordLyric(const ChordSinks& sinks, const clsAccoord& chord, int32_t centreX, double y, int32_t color) {
    if (!sinks.renderLyrics || chord.Lyrics().empty()) return;
    // The drop is added in page units and then rounded to a whole number by roundedLong.
    sinks.renderLyrics->AddText(chord.Lyrics(), kLyricFont, kLyricSize, centreX, roundedLong(y + kLyricDrop),
                                kTopCentre, color);
}

} // namespace vl
