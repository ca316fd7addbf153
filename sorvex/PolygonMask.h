#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The coverage of a closed polygon on a grid of mask pixels. Scanlines
// sample the polygon at whole y coordinates (the top edge of each mask
// row); on each row the edges' crossings are paired in edge order, not
// sorted by x, and each pair raises the one-byte counters between its two
// crossings. A horizontal edge gives no crossing.
namespace sorvex {

struct MaskPoint {
    float x = 0;
    float y = 0;
};

// The mask's place in compositor coordinates; right and bottom exclusive.
struct MaskBounds {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    std::int64_t width() const { return right - left; }
    std::int64_t height() const { return bottom - top; }
    bool operator==(const MaskBounds&) const = default;
};

// The whole pixels the points touch; nothing without points.
std::optional<MaskBounds> maskBoundsOf(std::span<const MaskPoint> points);

// The counters of the mask, row by row: 0 outside, 1 inside, more where
// spans overlap (wrapping at 256). bounds must come from maskBoundsOf.
std::vector<std::uint8_t> maskCoverage(std::span<const MaskPoint> points, const MaskBounds& bounds);

// The grey a counter shows: 0 black, 1 white (255), 2 the grey 254, ...,
// as 0x00BBGGRR.
std::int32_t maskColourOf(std::uint8_t counter);

} // namespace sorvex
