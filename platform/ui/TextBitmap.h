#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform::ui {

struct TextStyle {
    std::string face;
    int32_t pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// One line of text drawn white on black with antialiasing off, so every
// pixel is exactly ink or background. Its size is the text's measured
// extent: the advance of the line by the font's full height.
class TextBitmap {
public:
    TextBitmap() = default;
    TextBitmap(int32_t width, int32_t height, std::vector<uint8_t> ink);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool isInk(int32_t x, int32_t y) const { return ink_[size_t(y) * size_t(width_) + size_t(x)] != 0; }
    // 0xFFFFFF for ink, 0 for background.
    uint32_t pixel(int32_t x, int32_t y) const { return isInk(x, y) ? 0xFFFFFFu : 0u; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint8_t> ink_;
};

// The size of a text's bitmap in pixels.
struct TextExtent {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const TextExtent&) const = default;
};

// A rectangle of a text's bitmap: columns left to left + width - 1, rows
// top to top + height - 1.
struct TextWindow {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The screen's resolution for text: point sizes become pixels at 96 dots
// per inch whatever the display says, so bitmaps are the same everywhere.
inline constexpr int kTextDotsPerInch = 96;

// Character height in pixels of a point size: size x 96 / 72, to the
// nearest whole number (halves to even).
int32_t fontPixelHeight(int32_t pointSize);

// The size of the bitmap renderTextBitmap makes, found without drawing.
TextExtent measureTextBitmap(const std::string& text, const TextStyle& style);

// The window cut to a bitmap of that extent: what renderTextBitmap draws of
// it. Its width or height is 0 when they do not meet.
TextWindow partWithin(const TextExtent& extent, const TextWindow& window);

// Draws text (UTF-8) as a single line in the given style.
TextBitmap renderTextBitmap(const std::string& text, const TextStyle& style);

// The part of that bitmap inside the window, cut to the bitmap's own
// rectangle (nothing when they do not meet): the same pixels, drawn
// without the rest of the line, so that a line far longer than the part
// costs the time and memory of the part.
TextBitmap renderTextBitmap(const std::string& text, const TextStyle& style, const TextWindow& window);

} // namespace platform::ui
