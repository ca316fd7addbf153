/*
 * Holds a 24-bit picture as one vector of padded rows, and reads and writes the packed-bitmap
 * layout with its 40-byte information header. strideFor and imageBytes bound every size to
 * kMaxImageBytes. After construction, only resizeKeepingBytes changes width_, height_, stride_ and
 * pixels_, and it changes them together, so row(y) always matches the buffer. fromPackedBitmap
 * checks a header, sizes a new bitmap that way and copies its rows top-down.
 */
#include "layrix/Bitmap24.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace layrix {

namespace {

std::int32_t readLE32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                     std::uint32_t(p[3]) << 24);
}

std::uint16_t readLE16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

void writeLE32(std::uint8_t* p, std::int64_t value) {
    // Negative values go out as their low 32 bits in two's complement, which the top-down height
    // in infoHeader needs.
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

void writeLE16(std::uint8_t* p, std::uint16_t value) {
    p[0] = std::uint8_t(value);
    p[1] = std::uint8_t(value >> 8);
}

// Image bytes for a size, or -1 when it cannot be held.
std::int64_t imageBytes(std::int64_t width, std::int64_t height) {
    std::int64_t stride = Bitmap24::strideFor(width);
    // Capping the height keeps stride * height within int64 before the comparison, since each
    // factor is then at most about 2^31.
    if (stride < 0 || height < 0 || height > Bitmap24::kMaxImageBytes) return -1;
    std::int64_t bytes = stride * height;
    return bytes <= Bitmap24::kMaxImageBytes ? bytes : -1;
}

} // namespace

std::int64_t Bitmap24::strideFor(std::int64_t width) {
    if (width < 0 || width > kMaxImageBytes / 3) return -1;
    // Rows round up to whole 32-bit words: width 5 gives (120 + 31) >> 5 = 4 words, a stride of 16
    // for 15 pixel bytes.
    return ((width * 24 + 31) >> 5) * 4;
}

Bitmap24::Bitmap24(std::int32_t width, std::int32_t height) { resizeKeepingBytes(width, height); }

std::optional<Bitmap24> Bitmap24::fromPackedBitmap(std::span<const std::uint8_t> packed) {
    if (packed.size() < kInfoHeaderSize) return std::nullopt;
    const std::uint8_t* h = packed.data();
    std::int64_t headerSize = std::uint32_t(readLE32(h));
    std::int32_t width = readLE32(h + 4);
    // The height is held in 64 bits so that negating the smallest int32 cannot overflow;
    // imageBytes then refuses the resulting 2^31.
    std::int64_t height = readLE32(h + 8);
    if (headerSize < std::int64_t(kInfoHeaderSize) || std::int64_t(packed.size()) < headerSize) return std::nullopt;
    // Offset 14 is the bit count and offset 16 the compression.
    if (readLE16(h + 14) != 24 || readLE32(h + 16) != 0) return std::nullopt;
    bool bottomUp = height > 0;
    height = height < 0 ? -height : height;
    std::int64_t bytes = imageBytes(width, height);
    if (bytes < 0 || std::int64_t(packed.size()) - headerSize < bytes) return std::nullopt;

    Bitmap24 bitmap;
    if (!bitmap.resizeKeepingBytes(width, static_cast<std::int32_t>(height))) return std::nullopt;
    const std::uint8_t* source = h + headerSize;
    for (std::int32_t y = 0; y < bitmap.height_; ++y) {
        // The source pitch equals stride_, the strideFor(width) that imageBytes checked; for
        // bottom-up input, row 0 is filled from the last source row.
        std::int32_t from = bottomUp ? bitmap.height_ - 1 - y : y;
        const auto stride = std::size_t(bitmap.stride_);
        std::memcpy(bitmap.row(y), source + std::size_t(from) * stride, stride);
    }
    return bitmap;
}

bool Bitmap24::resizeKeepingBytes(std::int32_t width, std::int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return true;
    std::int64_t bytes = imageBytes(width, height);
    if (bytes < 0) return false;
    try {
        // resize keeps bytes at their offsets and zero-fills new ones, hence the shearing and the
        // black growth; the fields change only after it succeeds.
        pixels_.resize(std::size_t(bytes));
    } catch (const std::bad_alloc&) {
        return false;
    }
    width_ = width;
    height_ = height;
    stride_ = static_cast<std::int32_t>(strideFor(width));
    return true;
}

void Bitmap24::clear() { std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0}); }

void Bitmap24::toGrey() {
    for (std::int32_t y = 0; y < height_; ++y) {
        std::uint8_t* p = row(y);
        for (std::int32_t x = 0; x < width_; ++x, p += 3) {
            auto grey = std::uint8_t((p[0] + p[1] + p[2]) / 3);
            p[0] = p[1] = p[2] = grey;
        }
    }
}

void Bitmap24::toGreyBytes(std::vector<std::uint8_t>& out, std::size_t greyStride) const {
    // The bytes between the width and greyStride in each row are not written by the loop below.
    greyStride = std::max(greyStride, std::size_t(width_));
    out.resize(greyStride * std::size_t(height_));
    for (std::int32_t y = 0; y < height_; ++y) {
        const std::uint8_t* p = row(y);
        std::uint8_t* grey = out.data() + std::size_t(y) * greyStride;
        for (std::int32_t x = 0; x < width_; ++x, p += 3) grey[x] = std::uint8_t((unsigned(p[0]) + p[1] + p[2]) / 3u);
    }
}

void Bitmap24::setPixel(std::int32_t x, std::int32_t y, std::uint32_t color) {
    if (!contains(x, y)) return;
    std::uint8_t* p = row(y) + std::size_t(x) * 3;
    // 0x00BBGGRR puts blue in bits 16 to 23, and blue is the first byte in memory; the top byte is
    // ignored.
    p[0] = std::uint8_t(color >> 16);
    p[1] = std::uint8_t(color >> 8);
    p[2] = std::uint8_t(color);
}

std::uint32_t Bitmap24::getPixel(std::int32_t x, std::int32_t y) const {
    if (!contains(x, y)) return 0;
    const std::uint8_t* p = row(y) + std::size_t(x) * 3;
    return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
}

std::array<std::uint8_t, Bitmap24::kInfoHeaderSize> Bitmap24::infoHeader() const {
    std::array<std::uint8_t, kInfoHeaderSize> header{};
    writeLE32(&header[0], kInfoHeaderSize);
    writeLE32(&header[4], width_);
    writeLE32(&header[8], -std::int64_t(height_));
    writeLE16(&header[12], 1);
    writeLE16(&header[14], 24);
    writeLE32(&header[20], std::int64_t(pixels_.size()) + std::int64_t(kInfoHeaderSize));
    // These are pixels per metre: 96 dots per inch times 39.37 inches per metre, rounded.
    writeLE32(&header[24], 3780);
    writeLE32(&header[28], 3780);
    return header;
}

} // namespace layrix
