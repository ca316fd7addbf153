#pragma once
#include "layrix/Bitmap24.h"
#include "layrix/LayerTree.h"

#include <cstdint>

namespace layrix {

// Right and bottom are exclusive.
struct ClipRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
};

// What one layer draws with: its pictures (either may be null) and its size.
struct LayerSources {
    const Bitmap24* bitmap = nullptr;
    const Bitmap24* alpha = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Composes one layer with its top-left corner at (x, y) of the target, cut to
// the clip rectangle, through the layer's blend mode, then draws its border.
// targetAlpha is the opacity picture of an offscreen group, else null.
void composeLayer(const LayerRecord& layer, const LayerSources& sources, std::int64_t x, std::int64_t y,
                  const ClipRect& clip, Bitmap24& target, Bitmap24* targetAlpha);

// True when composing the layer at (x, y), cut to the whole target, writes
// every pixel of the target whatever it held before: a copy of its picture
// (blend mode 0) or a fill with its effect colour (mode 5), without an
// opacity picture, reaching every row and column.
bool coversTarget(const LayerRecord& layer, const LayerSources& sources, std::int64_t x, std::int64_t y,
                  const Bitmap24& target);

} // namespace layrix
