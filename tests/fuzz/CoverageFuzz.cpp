// The arithmetic of the rectangle coverage and of the polygon mask on any
// numbers a caller may hand them. Input: a rectangle (four 32-bit
// integers), then up to 64 points (pairs of floats).
//
// Properties: a rectangle is refused only with the invalid-call error, and
// otherwise its records count each of its pixels once, each record one cell
// wide with the coverage a cell can hold; a polygon's mask has a counter
// for each of its pixels.
#include "FuzzInput.h"

#include "platform/lang/RuntimeError.h"
#include "sorvex/PolygonMask.h"
#include "sorvex/RectCoverage.h"

#include <vector>

namespace {

void checkRectangle(FuzzInput& input) {
    const auto x1 = input.value<std::int32_t>();
    const auto y1 = input.value<std::int32_t>();
    const auto x2 = input.value<std::int32_t>();
    const auto y2 = input.value<std::int32_t>();
    std::vector<sorvex::CellRecord> records;
    try {
        records = sorvex::cellCoverage(x1, y1, x2, y2, 10000);
    } catch (const platform::RuntimeError& e) {
        VELMORA_FUZZ_CHECK(e.number() == platform::ErrInvalidCall);
        return;
    }
    VELMORA_FUZZ_CHECK(!records.empty() && records.size() <= 10000);
    std::int64_t pixels = 0;
    for (const sorvex::CellRecord& r : records) {
        VELMORA_FUZZ_CHECK(r.x2 == std::int64_t(r.x1) + 1 && r.y1 < r.y2);
        VELMORA_FUZZ_CHECK(r.color >= 1 && r.color <= 225);
        pixels += std::int64_t(r.color) * (std::int64_t(r.y2) - r.y1);
    }
    VELMORA_FUZZ_CHECK(pixels == (std::int64_t(x2) - x1 + 1) * (std::int64_t(y2) - y1 + 1));
}

void checkPolygon(FuzzInput& input) {
    std::vector<sorvex::MaskPoint> points;
    while (!input.done() && points.size() < 64) {
        const auto x = input.value<float>();
        points.push_back({x, input.value<float>()});
    }
    const std::optional<sorvex::MaskBounds> bounds = sorvex::maskBoundsOf(points);
    VELMORA_FUZZ_CHECK(bounds.has_value() == !points.empty());
    if (!bounds) return;
    VELMORA_FUZZ_CHECK(bounds->width() >= 1 && bounds->height() >= 1);
    // Only masks small enough to make are worked out, as the class does.
    if (bounds->width() > 256 || bounds->height() > 256) return;
    const std::vector<std::uint8_t> counters = sorvex::maskCoverage(points, *bounds);
    VELMORA_FUZZ_CHECK(std::int64_t(counters.size()) == bounds->width() * bounds->height());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    checkRectangle(input);
    checkPolygon(input);
    return 0;
}
