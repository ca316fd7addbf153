#pragma once
#include "velmora/engraving/Canvas.h"
#include "velmora/engraving/SignNumbers.h"
#include "velmora/engraving/clsNotenbarFull.h"

#include <array>
#include <cstdint>
#include <functional>

namespace vl {

// Every bitmap the notation is drawn from, made in one canvas at one zoom,
// with the metrics that go with that zoom. The drawing kit keeps the set of
// its last complete render; a render builds a new set beside it and only
// a complete set takes its place.
struct GlyphSet {
    GlyphSet();

    float zoom = 0; // pixels per page unit
    std::array<int32_t, sign::kCount> signTable; // kNoBitmap where empty
    std::array<int32_t, sign::kCount> signWUnits{}; // source picture widths
    int32_t coloredMeasureBitmap = kNoBitmap;
    std::array<int32_t, 9> opacityBitmaps;
    int32_t tooltipBackgroundBitmap = kNoBitmap;

    float headCentre = 0; // 50 × zoom
    float lineSpacingPix = 0; // 70 × zoom
    int32_t measureLineWUnits = 0;
    float measureLinePix = 0; // 8 × zoom, at least 1
    // The strips are as high as the zoom needs: staff line 0 lies on this
    // row, and as many rows lie below it as above.
    int32_t stripOriginRow = 0;
    int32_t staffBandEnd = 0; // last row of the five-line strip's staff band
    clsNotenbarFull lineRows;

    int32_t sign(int32_t signNr) const { return signTable[size_t(signNr)]; }

    // Every bitmap of the set, each once.
    void forEachBitmap(const std::function<void(int32_t)>& visit) const;
    void removeBitmaps(Canvas& canvas) const;
};

} // namespace vl
