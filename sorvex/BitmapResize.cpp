#include "sorvex/BitmapResize.h"

#include "layrix/ILayrix.h"
#include "platform/com/ComPtr.h"
#include "sorvex/DispatchRoutines.h"
#include "sorvex/Truncation.h"

#include <algorithm>

namespace sorvex {

namespace {

// Where a target row or column samples the source: at its start and at its
// middle, scaled back by the source-per-target ratio.
struct Samples {
    std::int32_t first;
    std::int32_t middle;
};

Samples samplesOf(std::int32_t target, float ratio) {
    return {truncateToLong(float(target) * ratio), truncateToLong((float(target) + 0.5f) * ratio)};
}

std::uint32_t averageOfFour(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t sum = (a >> shift & 0xFF) + (b >> shift & 0xFF) + (c >> shift & 0xFF) + (d >> shift & 0xFF);
        result |= (sum >> 2) << shift;
    }
    return result;
}

// The compositor answers a bitmap it cannot hold with an empty one; such a
// bitmap is no result.
bool hasSize(layrix::ILayrix& pixels, std::int32_t bitmapId, std::int32_t width, std::int32_t height) {
    return pixels.GetBitmapWidth(bitmapId) == std::max(width, 0) &&
        pixels.GetBitmapHeight(bitmapId) == std::max(height, 0);
}

// Fills the target with the resized pixels from (left, top) of the whole.
void fill(layrix::ILayrix& pixels, std::int32_t source, std::int32_t target, const ResizedPart& part, float ratioX,
          float ratioY) {
    for (std::int32_t y = 0; y < part.height; ++y) {
        const Samples rows = samplesOf(part.top + y, ratioY);
        for (std::int32_t x = 0; x < part.width; ++x) {
            const Samples columns = samplesOf(part.left + x, ratioX);
            const std::uint32_t colour =
                averageOfFour(std::uint32_t(pixels.GetPixelBitmap(source, columns.first, rows.first)),
                              std::uint32_t(pixels.GetPixelBitmap(source, columns.middle, rows.first)),
                              std::uint32_t(pixels.GetPixelBitmap(source, columns.first, rows.middle)),
                              std::uint32_t(pixels.GetPixelBitmap(source, columns.middle, rows.middle)));
            pixels.SetPixelBitmap(target, x, y, std::int32_t(colour));
        }
    }
}

// The size and the sampling ratios of the resized whole.
struct Resized {
    std::int32_t width, height;
    float ratioX, ratioY;
};

Resized resizedOf(com::IDispatch* compositor, std::int32_t bitmapNr, float horzoom, float verzoom, bool singleRow) {
    const std::int32_t w = DispMethod_Long_RetLong(compositor, "GetBitmapWidth", bitmapNr);
    const std::int32_t h = DispMethod_Long_RetLong(compositor, "GetBitmapHeight", bitmapNr);
    const float scaledWidth = float(w) * horzoom;
    const float scaledHeight = float(h) * verzoom;
    return {truncateToLong(scaledWidth), singleRow ? 1 : truncateToLong(scaledHeight), float(w) / scaledWidth,
            float(h) / scaledHeight};
}

// A new bitmap of the part, filled; kNoBitmap when it cannot be made.
std::int32_t made(com::IDispatch* compositor, layrix::ILayrix& pixels, std::int32_t bitmapNr, const ResizedPart& part,
                  const Resized& whole) {
    // A failed call answers 0, which is a real bitmap of the caller's: the
    // failure must stop here rather than draw into it.
    const std::int32_t size[] = {part.width, part.height};
    const std::optional<std::int32_t> created =
        lateBoundCall(compositor, "CreateBitmap", size, "DispMethod_Long_Long_RetLong");
    if (!created || *created < 0) return kNoBitmap;
    if (!hasSize(pixels, *created, part.width, part.height)) {
        pixels.RemoveBitmap(*created);
        return kNoBitmap;
    }
    fill(pixels, bitmapNr, *created, part, whole.ratioX, whole.ratioY);
    return *created;
}

} // namespace

std::int32_t resizeBitmap(com::IDispatch* compositor, std::int32_t bitmapNr, float horzoom, float verzoom,
                          bool singleRow) {
    if (!compositor) return 0;
    const auto pixels = com::queryInterface<layrix::ILayrix>(compositor);
    if (!pixels) return kNoBitmap;
    const Resized whole = resizedOf(compositor, bitmapNr, horzoom, verzoom, singleRow);
    return made(compositor, *pixels, bitmapNr, {0, 0, whole.width, whole.height}, whole);
}

std::int32_t resizeBitmapPart(com::IDispatch* compositor, std::int32_t bitmapNr, float horzoom, float verzoom,
                              ResizedPart part) {
    if (!compositor) return 0;
    const auto pixels = com::queryInterface<layrix::ILayrix>(compositor);
    if (!pixels) return kNoBitmap;
    const Resized whole = resizedOf(compositor, bitmapNr, horzoom, verzoom, false);
    const std::int64_t left = std::clamp<std::int64_t>(part.left, 0, std::max(whole.width, 0));
    const std::int64_t top = std::clamp<std::int64_t>(part.top, 0, std::max(whole.height, 0));
    const std::int64_t right =
        std::max(left, std::min<std::int64_t>(std::int64_t(part.left) + part.width, whole.width));
    const std::int64_t bottom =
        std::max(top, std::min<std::int64_t>(std::int64_t(part.top) + part.height, whole.height));
    return made(compositor, *pixels, bitmapNr,
                {std::int32_t(left), std::int32_t(top), std::int32_t(right - left), std::int32_t(bottom - top)}, whole);
}

} // namespace sorvex
