#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace layrix {

// A 24-bit top-down picture: blue, green, red bytes, rows padded to four
// bytes. Colours at every interface are 0x00BBGGRR.
class Bitmap24 {
public:
    static constexpr std::size_t kInfoHeaderSize = 40;
    // The image size is a signed 32-bit field of the transfer header.
    static constexpr std::int64_t kMaxImageBytes = INT32_MAX;

    Bitmap24() = default;
    // A black picture; a size whose image would not fit gives an empty one.
    Bitmap24(std::int32_t width, std::int32_t height);

    // A packed bitmap: a 40-byte information header (24 bits, uncompressed)
    // followed by its rows, bottom-up for a positive height. Anything else,
    // or too few bytes, gives nothing.
    static std::optional<Bitmap24> fromPackedBitmap(std::span<const std::uint8_t> packed);

    // Bytes per row for a width, or -1 when the width is negative or too large.
    static std::int64_t strideFor(std::int64_t width);

    // New size without scaling: the bytes stay where they lie, so rows shear
    // when the stride changes; added bytes are black. False (and no change)
    // when the image would not fit.
    bool resizeKeepingBytes(std::int32_t width, std::int32_t height);
    void clear();
    void toGrey();
    // The picture in grey as toGrey makes it, one byte a pixel, into out
    // with its rows greyStride bytes apart (at least the width).
    void toGreyBytes(std::vector<std::uint8_t>& out, std::size_t greyStride) const;

    void setPixel(std::int32_t x, std::int32_t y, std::uint32_t color);
    std::uint32_t getPixel(std::int32_t x, std::int32_t y) const;

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    std::int32_t stride() const { return stride_; }
    std::int32_t imageSize() const { return static_cast<std::int32_t>(pixels_.size()); }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }

    std::uint8_t* row(std::int32_t y) { return pixels_.data() + std::size_t(y) * std::size_t(stride_); }
    const std::uint8_t* row(std::int32_t y) const { return pixels_.data() + std::size_t(y) * std::size_t(stride_); }
    const std::uint8_t* data() const { return pixels_.data(); }
    std::uint8_t* data() { return pixels_.data(); }

    // The standard information header that describes these pixels to a
    // device: top-down (negative height), 24 bits, 96 dots per inch.
    std::array<std::uint8_t, kInfoHeaderSize> infoHeader() const;

private:
    bool contains(std::int32_t x, std::int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t stride_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace layrix
