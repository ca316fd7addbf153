/*
 * Copies each 24-bit image passed to drawImage24 into a Draw record, one per call, and reports a
 * fixed page of 4960 by 7015 pixels at 600 dots per inch in both directions. Tests read draws
 * afterwards.
 */
#pragma once
#include "platform/gfx/DeviceContext.h"

#include <cstdint>
#include <vector>

// Keeps every image drawn on it, as a test double of a window or printer.
class RecordingDevice : public platform::DeviceContext {
public:
    struct Draw {
        int x, y, width, height;
        std::vector<std::uint8_t> pixels; // rows packed at width * 3 bytes
        // Packs pixel (px, py) first byte high, without a bounds check.
        std::uint32_t pixel(int px, int py) const {
            const std::uint8_t* p = &pixels[(std::size_t(py) * std::size_t(width) + std::size_t(px)) * 3];
            return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
        }
    };

    void drawImage24(int x, int y, int width, int height, int stride, const std::uint8_t* pixels) override {
        Draw draw{x, y, width, height, {}};
        const auto rowBytes = std::size_t(stride);
        // Only width * 3 bytes of each stride-spaced row are kept, so row padding is dropped;
        // stride must be at least width * 3.
        for (int row = 0; row < height; ++row)
            draw.pixels.insert(draw.pixels.end(), pixels + std::size_t(row) * rowBytes,
                               pixels + std::size_t(row) * rowBytes + std::size_t(width) * 3);
        draws.push_back(std::move(draw));
    }
    int width() const override { return 4960; }
    int height() const override { return 7015; }
    int dotsPerInchX() const override { return 600; }
    int dotsPerInchY() const override { return 600; }

    std::vector<Draw> draws;
};
