#include "velmora/engraving/MultiLineText.h"

#include "layrix/LayrixConstants.h"

#include "velmora/engraving/SplitText.h"
#include "velmora/engraving/TemporaryBitmap.h"

#include "platform/lang/Numeric.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vl {

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::string kept;
    for (char c : text)
        if (c != '\r') kept += c;
    return splitText(kept, '\n');
}

void copyLine(Canvas& canvas, int32_t lineBitmap, int32_t target, int32_t top) {
    const int32_t height = canvas.GetBitmapHeight(lineBitmap);
    for (int32_t y = 0; y < height; ++y) {
        const int32_t width = canvas.GetBitmapWidth(lineBitmap);
        for (int32_t x = 0; x < width; ++x)
            canvas.SetPixelBitmap(target, x, top + y, canvas.GetPixelBitmap(lineBitmap, x, y));
    }
}

// Left and top of a text w × h whose anchor point is (x, y); halves go to
// the even pixel.
struct Anchored {
    int32_t left, top;
};

Anchored anchored(int32_t mode, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (mode < 0 || mode > 8) mode = 0;
    const double across[] = {0, width / 2.0, double(width)};
    const double down[] = {0, height / 2.0, double(height)};
    return {roundedLong(x - across[mode % 3]), roundedLong(y - down[mode / 3])};
}

} // namespace

int32_t CreateMultiLineTextBitmap(Canvas& canvas, const std::string& text, const std::string& fontFace, int32_t size) {
    std::vector<std::unique_ptr<TemporaryBitmap>> lineBitmaps;
    std::vector<int32_t> tops;
    int32_t heightSum = 0;
    int32_t widest = 0;
    for (const std::string& line : linesOf(text)) {
        tops.push_back(heightSum);
        const int32_t made = canvas.AddBitmapText(line.empty() ? " " : line, fontFace, size, false, false, false);
        lineBitmaps.push_back(std::make_unique<TemporaryBitmap>(canvas, made));
        heightSum = platform::addChecked(heightSum, canvas.GetBitmapHeight(made));
        widest = std::max(widest, canvas.GetBitmapWidth(made));
    }
    if (widest == 0 || heightSum == 0) return kNoBitmap;

    const int32_t result = canvas.CreateBitmap(widest, heightSum);
    for (size_t i = 0; i < lineBitmaps.size(); ++i) copyLine(canvas, lineBitmaps[i]->id(), result, tops[i]);
    return result;
}

int32_t CreatedText::DrawCreatedText(int32_t parentLID, const std::string& txt, const std::string& font, int32_t Size,
                                     double Xunits, double Yunits, int32_t mode, int32_t color) {
    const int32_t points = roundedLong(scaled(Size, t_.zoom()));
    const int32_t bitmap = CreateMultiLineTextBitmap(t_.canvas, txt, font, points);
    if (bitmap == kNoBitmap) return kNoBitmap;

    Canvas& canvas = t_.canvas;
    const int32_t layer = canvas.AddLayer(bitmap);
    const int32_t x = t_.pixel(Xunits);
    const int32_t y = t_.pixel(Yunits);
    canvas.SetLayerParent(layer, parentLID);
    canvas.SetLayerRenderMode(layer, layrix::LX_BLEND_STENCIL);
    canvas.SetLayerEffectColor(layer, color);
    const Anchored at = anchored(mode, x, y, canvas.GetBitmapWidth(bitmap), canvas.GetBitmapHeight(bitmap));
    canvas.MoveLayer(layer, at.left, at.top);
    return bitmap;
}

} // namespace vl
