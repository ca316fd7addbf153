#include "tests/support/EngravingFakes.h"

#include "velmora/engraving/Canvas.h"

#include "platform/lang/RuntimeError.h"
#include "platform/ui/PictureObject.h"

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
    if (missing_.count(file)) platform::raiseError(platform::ErrFileNotFound);
    auto [width, height] = std::pair<int32_t, int32_t>{kDefaultWidth, kDefaultHeight};
    if (auto found = sizes_.find(file); found != sizes_.end()) std::tie(width, height) = found->second;
    const bool framed = folder == "images1";
    std::vector<uint8_t> bgr(size_t(width) * size_t(height) * 3, 0xFF);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (framed && (x == 0 || y == 0 || x == width - 1 || y == height - 1))
                for (int c = 0; c < 3; ++c) bgr[(size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(c)] = 0;
    auto picture =
        std::make_shared<platform::ui::Picture>(platform::ui::PictureType::Bitmap, width, height, std::move(bgr));
    return com::ComPtr<com::IUnknown>(platform::ui::makePictureObject(std::move(picture)).get());
}

int32_t NearestResize::resize(Canvas& canvas, int32_t bitmapId, float horzoom, float verzoom, bool oneRow) {
    const int32_t width = canvas.GetBitmapWidth(bitmapId);
    const int32_t height = canvas.GetBitmapHeight(bitmapId);
    const int32_t newWidth = int32_t(float(width) * horzoom);
    const int32_t newHeight = oneRow ? 1 : int32_t(float(height) * verzoom);
    const int32_t made = canvas.CreateBitmap(newWidth, newHeight);
    for (int32_t y = 0; y < newHeight; ++y)
        for (int32_t x = 0; x < newWidth; ++x)
            canvas.SetPixelBitmap(
                made, x, y, canvas.GetPixelBitmap(bitmapId, int32_t(float(x) / horzoom), int32_t(float(y) / verzoom)));
    return made;
}

int32_t NearestResize::ResizeBitmap(Canvas& canvas, int32_t bitmapId, bool vtiled, float zoom) {
    calls.push_back({bitmapId, vtiled, zoom, zoom});
    return resize(canvas, bitmapId, zoom, zoom, vtiled);
}

int32_t NearestResize::ResizeBitmap2(Canvas& canvas, int32_t bitmapId, float horzoom, float verzoom) {
    calls.push_back({bitmapId, false, horzoom, verzoom});
    return resize(canvas, bitmapId, horzoom, verzoom, false);
}

} // namespace vl::test
