/*
 * Builds glyph pictures in memory and resizes bitmaps for engraving tests. SyntheticPictures
 * counts every load, raises a file-not-found error for files marked missing, and otherwise returns
 * a white bitmap of the size set for that file or the default size, framed in black only for the
 * "images1" folder. NearestResize logs each call's arguments in calls, then passes all three entry
 * points to one private resize. That resize builds a new canvas bitmap by taking, for each target
 * pixel, the source pixel its position maps back to.
 */
#include "tests/support/EngravingFakes.h"

#include "velmora/engraving/Canvas.h"

#include "platform/lang/RuntimeError.h"
#include "platform/ui/PictureObject.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace vl::test {

SyntheticPictures::SyntheticPictures() = default;

void SyntheticPictures::setSize(const std::string& file, int32_t width, int32_t height) {
    sizes_[file] = {width, height};
}

void SyntheticPictures::setMissing(const std::string& file, bool missing) {
    if (missing)
        missing_.insert(file);
    else
        missing_.erase(file);
}

com::ComPtr<com::IUnknown> SyntheticPictures::LoadPicture(const std::string& folder, const std::string& file) {
    ++loads_;
    // The count is raised before this check, so a load of a missing file still counts in loads().
    if (missing_.count(file)) platform::raiseError(platform::ErrFileNotFound);
    auto [width, height] = std::pair<int32_t, int32_t>{kDefaultWidth, kDefaultHeight};
    if (auto found = sizes_.find(file); found != sizes_.end()) std::tie(width, height) = found->second;
    const bool framed = folder == "images1";
    // Three bytes per pixel, all 0xFF so the picture starts white; the size is multiplied in
    // size_t so large sizes cannot overflow int32_t.
    std::vector<uint8_t> bgr(size_t(width) * size_t(height) * 3, 0xFF);
    // Only edge pixels turn black: a default 40 x 60 picture gets 2*40 + 2*58 = 196 frame pixels.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (framed && (x == 0 || y == 0 || x == width - 1 || y == height - 1))
                for (int c = 0; c < 3; ++c) bgr[(size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(c)] = 0;
    auto picture =
        std::make_shared<platform::ui::Picture>(platform::ui::PictureType::Bitmap, width, height, std::move(bgr));
    return com::ComPtr<com::IUnknown>(platform::ui::makePictureObject(std::move(picture)).get());
}

int32_t NearestResize::resize(Canvas& canvas, int32_t bitmapId, float horzoom, float verzoom, bool oneRow, int32_t left,
                              int32_t top, int32_t width, int32_t height) {
    // The zoomed whole: a 10-pixel-wide source at horzoom 1.5 is 15 wide; oneRow makes it one row
    // high whatever the zoom.
    const int32_t wholeWidth = int32_t(float(canvas.GetBitmapWidth(bitmapId)) * horzoom);
    const int32_t wholeHeight = oneRow ? 1 : int32_t(float(canvas.GetBitmapHeight(bitmapId)) * verzoom);
    // The requested part is clipped to the whole in 64 bits, so left plus the default INT32_MAX
    // width cannot overflow. With whole width 15, left 10 and width 20, the part is min(30, 15) -
    // 10 = 5 wide. With left 20 it is 0 wide, and an empty bitmap is made.
    const int64_t l = std::clamp<int64_t>(left, 0, std::max(wholeWidth, 0));
    const int64_t t = std::clamp<int64_t>(top, 0, std::max(wholeHeight, 0));
    const auto newWidth = int32_t(std::max<int64_t>(std::min<int64_t>(int64_t(left) + width, wholeWidth) - l, 0));
    const auto newHeight = int32_t(std::max<int64_t>(std::min<int64_t>(int64_t(top) + height, wholeHeight) - t, 0));
    const int32_t made = canvas.CreateBitmap(newWidth, newHeight);
    // Each target pixel reads the source at its zoomed-whole position divided by the zoom,
    // truncated: l = 10, x = 2 at zoom 1.5 reads source column 8.
    for (int32_t y = 0; y < newHeight; ++y)
        for (int32_t x = 0; x < newWidth; ++x)
            canvas.SetPixelBitmap(
                made, x, y,
                canvas.GetPixelBitmap(bitmapId, int32_t(float(l + x) / horzoom), int32_t(float(t + y) / verzoom)));
    return made;
}

int32_t NearestResize::ResizeBitmap(Canvas& canvas, int32_t bitmapId, bool vtiled, float zoom) {
    // One zoom fills both recorded zooms, and vtiled becomes oneRow, giving a result one row high.
    calls.push_back({bitmapId, vtiled, zoom, zoom});
    return resize(canvas, bitmapId, zoom, zoom, vtiled);
}

int32_t NearestResize::ResizeBitmap2(Canvas& canvas, int32_t bitmapId, float horzoom, float verzoom) {
    calls.push_back({bitmapId, false, horzoom, verzoom});
    return resize(canvas, bitmapId, horzoom, verzoom, false);
}

int32_t NearestResize::ResizeBitmap2Part(Canvas& canvas, int32_t bitmapId, float horzoom, float verzoom, int32_t left,
                                         int32_t top, int32_t width, int32_t height) {
    calls.push_back({bitmapId, false, horzoom, verzoom});
    return resize(canvas, bitmapId, horzoom, verzoom, false, left, top, width, height);
}

} // namespace vl::test
