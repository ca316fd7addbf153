#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::ui {

// The kinds a picture object reports; only a bitmap can be handed to the
// compositor as pixels.
enum class PictureType : int32_t {
    None = 0,
    Bitmap = 1,
    Metafile = 2,
    Icon = 3,
};

// A loaded picture: its kind, size and pixels as 24-bit blue, green, red
// triples, top row first, rows packed without padding.
class Picture {
public:
    Picture(PictureType type, int32_t width, int32_t height, std::vector<uint8_t> bgr);

    PictureType type() const { return type_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    const uint8_t* row(int32_t y) const { return bgr_.data() + size_t(y) * size_t(width_) * 3; }
    // 0x00BBGGRR, as colours travel through the compositor's interface.
    uint32_t pixel(int32_t x, int32_t y) const;

private:
    PictureType type_;
    int32_t width_;
    int32_t height_;
    std::vector<uint8_t> bgr_;
};

// Reads a picture file: BMP (and the other bitmap formats Qt reads) as a
// bitmap, ICO and CUR as an icon. A missing file raises "File not found"
// (53), a file that is no readable picture "Invalid picture" (481).
std::shared_ptr<Picture> loadPicture(const std::string& path);

// Reads a picture file held in memory (a picture carried inside a library)
// as loadPicture reads one from disk; bytes that are no readable picture
// raise "Invalid picture" (481).
std::shared_ptr<Picture> decodePicture(std::span<const uint8_t> bytes);

} // namespace platform::ui
