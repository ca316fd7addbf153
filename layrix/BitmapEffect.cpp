/*
 * Blurs a bitmap over a disc with a sliding window. makeKernel lists the disc's cells and, in each
 * row, where a run begins and one past where it ends. discBlur sums every cell for the first pixel
 * of a row, then slides right by applying only those edges.
 */
#include "layrix/BitmapEffect.h"

#include "layrix/Bitmap24.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace layrix {

namespace {

struct KernelEdge {
    std::int32_t dx;
    std::int32_t dy;
    std::int32_t sign; // +1 where the disc begins in its row, -1 where it ends
};

struct Kernel {
    std::vector<KernelEdge> edges;
    std::int64_t cells = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> members; // (dx, dy)
};

bool inDisc(std::int32_t i, std::int32_t y, std::int32_t r) {
    std::int64_t a = i - r;
    std::int64_t b = y - r;
    return a * a + b * b <= std::int64_t(r) * r;
}

Kernel makeKernel(std::int32_t r) {
    Kernel kernel;
    for (std::int32_t y = 0; y < 2 * r; ++y) {
        bool before = false;
        for (std::int32_t j = 0; j <= 2 * r; ++j) {
            // Column 2r is never a member, so each run also gets its closing edge; for r = 1 the
            // cells are (0,-1), (-1,0) and (0,0).
            bool member = j < 2 * r && inDisc(j, y, r);
            if (member) kernel.members.emplace_back(j - r, y - r);
            if (member != before) kernel.edges.push_back({j - r, y - r, member ? 1 : -1});
            before = member;
        }
    }
    kernel.cells = std::int64_t(kernel.members.size());
    return kernel;
}

struct Sums {
    std::int64_t channel[3] = {0, 0, 0};
};

void addPixel(Sums& sums, const Bitmap24& bitmap, std::int64_t x, std::int64_t y, std::int64_t sign) {
    if (x < 0 || y < 0 || x >= bitmap.width() || y >= bitmap.height()) return;
    const std::uint8_t* p = bitmap.row(std::int32_t(y)) + x * 3;
    for (int c = 0; c < 3; ++c) sums.channel[c] += sign * p[c];
}

} // namespace

bool BitmapEffect::setParameter(std::int32_t parameter, std::int32_t value) {
    if (type_ != kDiscBlur || parameter != 1) return false;
    radius_ = std::min(value, kMaxRadius);
    return true;
}

void BitmapEffect::apply(Bitmap24* bitmap, Bitmap24* alpha) const {
    if (type_ != kDiscBlur) return;
    if (bitmap) discBlur(*bitmap, radius_);
    if (alpha) discBlur(*alpha, radius_);
}

void discBlur(Bitmap24& bitmap, std::int32_t radius) {
    if (bitmap.isEmpty()) return;
    if (radius <= 0) {
        bitmap.clear(); // an empty window averages to black
        return;
    }
    radius = std::min(radius, BitmapEffect::kMaxRadius);
    const Kernel kernel = makeKernel(radius);
    // Multiplying by 65536 / cells and shifting right by 16 gives the mean rounded down: for 3
    // cells the weight is 21845, and even a full sum of 255 * cells stays at or under 255.
    const std::int64_t weight = 65536 / std::max<std::int64_t>(kernel.cells, 1);

    Bitmap24 result(bitmap.width(), bitmap.height());
    for (std::int32_t y = 0; y < bitmap.height(); ++y) {
        Sums sums;
        for (auto [dx, dy] : kernel.members) addPixel(sums, bitmap, dx, std::int64_t(y) + dy, 1);
        std::uint8_t* out = result.row(y);
        for (std::int32_t x = 0; x < bitmap.width(); ++x) {
            for (int c = 0; c < 3; ++c) out[x * 3 + c] = std::uint8_t((sums.channel[c] * weight) >> 16);
            for (const KernelEdge& edge : kernel.edges) {
                // A begin edge (+1) subtracts the column that leaves as x grows, and an end edge
                // (-1) adds the column that enters one past the run, so sums then hold the window
                // for x + 1.
                addPixel(sums, bitmap, std::int64_t(x) + edge.dx, std::int64_t(y) + edge.dy, -edge.sign);
            }
        }
    }
    std::memcpy(bitmap.data(), result.data(), std::size_t(bitmap.imageSize()));
}

} // namespace layrix
