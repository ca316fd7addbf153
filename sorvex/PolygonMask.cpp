#include "sorvex/PolygonMask.h"

#include "sorvex/Truncation.h"

#include <algorithm>
#include <cmath>

namespace sorvex {

namespace {

// The first scanline at or after v and the last one strictly before it,
// both counted from the truncation of v (so for v >= 0 the smallest whole
// number not below v and the largest whole number below it).
std::int64_t up(float v) {
    const std::int32_t whole = truncateToLong(v);
    return std::int64_t(whole) + (float(whole) != v ? 1 : 0);
}

std::int64_t below(float v) {
    const std::int32_t whole = truncateToLong(v);
    return std::int64_t(whole) - (float(whole) == v ? 1 : 0);
}

// One edge of the polygon with its ends ordered by y.
struct Edge {
    MaskPoint low;
    MaskPoint high;
};

Edge orderedByY(const MaskPoint& a, const MaskPoint& b) { return b.y >= a.y ? Edge{a, b} : Edge{b, a}; }

std::int64_t crossingX(const Edge& e, std::int64_t scanline) {
    // In extended precision, as the pairing of crossings depends on their
    // exact truncation.
    const long double x = (long double)e.low.x +
        ((long double)e.high.x - e.low.x) * ((long double)scanline - e.low.y) / ((long double)e.high.y - e.low.y);
    return truncateToLong(x);
}

// Per mask row: the crossing waiting for its partner, and the raised spans
// kept as differences so that each pair costs two additions.
class RowSpans {
public:
    RowSpans(std::int64_t width, std::int64_t height)
        : width_(width), pending_(std::size_t(height)), steps_(std::size_t(height * (width + 1)), 0) {}

    void cross(std::int64_t row, std::int64_t x) {
        std::optional<std::int64_t>& waiting = pending_[std::size_t(row)];
        if (!waiting) {
            waiting = x;
            return;
        }
        const std::int64_t a = std::min(std::min(*waiting, x), width_);
        const std::int64_t b = std::min(std::max(*waiting, x), width_);
        waiting.reset();
        if (std::max<std::int64_t>(a, 0) >= b) return;
        step(row, std::max<std::int64_t>(a, 0)) += 1;
        step(row, b) -= 1;
    }

    std::vector<std::uint8_t> counters() const {
        std::vector<std::uint8_t> result(std::size_t(pending_.size() * std::size_t(width_)));
        for (std::size_t row = 0; row < pending_.size(); ++row) {
            std::uint32_t counter = 0;
            for (std::int64_t column = 0; column < width_; ++column) {
                counter += std::uint32_t(steps_[row * std::size_t(width_ + 1) + std::size_t(column)]);
                result[row * std::size_t(width_) + std::size_t(column)] = std::uint8_t(counter);
            }
        }
        return result;
    }

private:
    std::int32_t& step(std::int64_t row, std::int64_t column) {
        return steps_[std::size_t(row * (width_ + 1) + column)];
    }

    std::int64_t width_;
    std::vector<std::optional<std::int64_t>> pending_;
    std::vector<std::int32_t> steps_;
};

} // namespace

std::optional<MaskBounds> maskBoundsOf(std::span<const MaskPoint> points) {
    if (points.empty()) return std::nullopt;
    MaskBounds bounds{truncateToLong(points[0].x), truncateToLong(points[0].y), 0, 0};
    bounds.right = bounds.left + 1;
    bounds.bottom = bounds.top + 1;
    for (const MaskPoint& p : points.subspan(1)) {
        const std::int64_t x = truncateToLong(p.x);
        const std::int64_t y = truncateToLong(p.y);
        bounds.left = std::min(bounds.left, x);
        bounds.top = std::min(bounds.top, y);
        bounds.right = std::max(bounds.right, x + 1);
        bounds.bottom = std::max(bounds.bottom, y + 1);
    }
    return bounds;
}

std::vector<std::uint8_t> maskCoverage(std::span<const MaskPoint> points, const MaskBounds& bounds) {
    RowSpans spans(bounds.width(), bounds.height());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The polygon is closed: the last point joins the first.
        const Edge e = orderedByY(points[i], points[(i + 1) % points.size()]);
        for (std::int64_t j = up(e.low.y); j <= below(e.high.y); ++j) {
            const std::int64_t row = j - bounds.top;
            if (row < 0 || row >= bounds.height()) continue;
            spans.cross(row, crossingX(e, j) - bounds.left);
        }
    }
    return spans.counters();
}

std::int32_t maskColourOf(std::uint8_t counter) {
    const std::uint8_t v = std::uint8_t(256 - counter);
    return std::int32_t(v) * 65793;
}

} // namespace sorvex
