/*
 * Fills the two strip bitmaps and the set's line table in one pass over 2 × origin rows. Each row
 * is sampled eight times. A sample's value is its distance below the origin row in line spacings,
 * and it lies on line floor(value) when its fraction is below lineThickness. Both strips get the
 * row's grey, but the five-line strip only while the row's last sample lies in [0, 5).
 */
#include "velmora/engraving/StaffStripPass.h"

#include "velmora/engraving/GlyphSet.h"
#include "velmora/engraving/PixelMath.h"

#include <algorithm>
#include <cmath>

namespace vl {

namespace {

constexpr int32_t kSamplesPerRow = 8;
constexpr double kStaffLines = 5;

void fillRow(Canvas& canvas, int32_t bitmapId, int32_t row, int32_t grey) {
    for (int32_t x = 0; x < StaffStripPass::kWidth; ++x) canvas.SetPixelBitmap(bitmapId, x, row, grey);
}

} // namespace

// For example zoom 0.5 gives 1000 and zoom 2.5 gives 2500.
int32_t StaffStripPass::originRow(float zoom) { return std::max(1000, int32_t(std::ceil(1000.0 * zoom))); }

void StaffStripPass::run(GlyphSet& set, double lineThickness) {
    const double spacing = set.lineSpacingPix;
    const int32_t origin = set.stripOriginRow;
    const int32_t rows = 2 * origin;
    const int32_t fiveLines = set.signTable[sign::kStaffStrip] = canvas_.CreateBitmap(kWidth, rows);
    const int32_t allLines = set.signTable[sign::kAllLinesStrip] = canvas_.CreateBitmap(kWidth, rows);
    set.lineRows.Clear();

    for (int32_t row = 0; row < rows; ++row) {
        int32_t onLine = 0;
        double lastSample = 0;
        for (int32_t k = 0; k < kSamplesPerRow; ++k) {
            lastSample = (row + k / double(kSamplesPerRow) - origin) / spacing;
            const double lineNr = std::floor(lastSample);
            if (lastSample - lineNr < lineThickness) {
                ++onLine;
                set.lineRows.Add(flooredLong(lineNr), row);
            }
        }
        // Both strips start black, so only lit rows are written.
        const int32_t grey = onLine * kGreyStep;
        if (lastSample >= 0 && lastSample < kStaffLines) {
            if (grey != 0) fillRow(canvas_, fiveLines, row, grey);
            set.staffBandEnd = row;
        }
        if (grey != 0) fillRow(canvas_, allLines, row, grey);
    }
}

} // namespace vl
