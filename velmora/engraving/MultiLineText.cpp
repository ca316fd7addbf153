/*
 * Builds text bitmaps of one or more lines and places them as tinted layers.
 * CreateMultiLineTextBitmap draws each line and stacks the copies in one bitmap. CreatedText
 * converts page units to pixels and then takes one of two paths. With no area in the target, the
 * whole text is built and then anchored. With an area, every line is only measured, the anchored
 * rectangle is clipped to the area, and only the visible pieces are drawn into a bitmap the size
 * of the clip. Both paths give a bitmap and a top-left pixel, and DrawCreatedText turns these into
 * a layer.
 */
#include "velmora/engraving/MultiLineText.h"

#include "layrix/LayrixConstants.h"

#include "velmora/engraving/DrawnArea.h"
#include "velmora/engraving/SplitText.h"
#include "velmora/engraving/TemporaryBitmap.h"

#include "platform/lang/Numeric.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace vl {

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    // Carriage returns go before the split, so a CRLF pair ends a line only once.
    std::string kept;
    for (char c : text)
        if (c != '\r') kept += c;
    return splitText(kept, '\n');
}

// Left and top of a text w × h whose anchor point is (x, y); halves go to
// the even pixel.
struct Anchored {
    int32_t left, top;
};

Anchored anchored(int32_t mode, int32_t x, int32_t y, int32_t width, int32_t height) {
    // mode % 3 picks the column (left, centre, right) and mode / 3 the row (top, middle, bottom).
    // Example: mode 5 with a 100 × 40 text anchored at (200, 100) gives left 100 and top 80.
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
        // Each line starts at the height of the lines above it, so the lines stack with no gap.
        tops.push_back(heightSum);
        // A blank stands in for an empty line so that it still adds a line's height to the stack.
        const int32_t made = canvas.AddBitmapText(line.empty() ? " " : line, fontFace, size, false, false, false);
        lineBitmaps.push_back(std::make_unique<TemporaryBitmap>(canvas, made));
        heightSum = platform::addChecked(heightSum, canvas.GetBitmapHeight(made));
        widest = std::max(widest, canvas.GetBitmapWidth(made));
    }
    // A zero width or a zero height means no pixels, so no bitmap is made.
    if (widest == 0 || heightSum == 0) return kNoBitmap;

    const int32_t result = canvas.CreateBitmap(widest, heightSum);
    // Line i goes in at row tops[i]; all lines share the left edge.
    for (size_t i = 0; i < lineBitmaps.size(); ++i) canvas.CopyBitmapPixels(lineBitmaps[i]->id(), result, tops[i]);
    return result;
}

int32_t CreatedText::DrawCreatedText(int32_t parentLID, const std::string& txt, const std::string& font, int32_t Size,
                                     double Xunits, double Yunits, int32_t mode, int32_t color) {
    // Size is scaled by the zoom and rounded, so the font size is in pixels and matches the pixel
    // anchor point.
    const int32_t points = roundedLong(scaled(Size, t_.zoom()));
    const int32_t x = t_.pixel(Xunits);
    const int32_t y = t_.pixel(Yunits);
    const std::optional<Made> made =
        t_.area ? makeShownPart(txt, font, points, mode, x, y) : makeWhole(txt, font, points, mode, x, y);
    if (!made) return kNoBitmap;

    Canvas& canvas = t_.canvas;
    const int32_t layer = canvas.AddLayer(made->bitmap);
    canvas.SetLayerParent(layer, parentLID);
    // The stencil render mode, together with the effect colour, shows the white-on-black bitmap in
    // color.
    canvas.SetLayerRenderMode(layer, layrix::LX_BLEND_STENCIL);
    canvas.SetLayerEffectColor(layer, color);
    canvas.MoveLayer(layer, made->left, made->top);
    return made->bitmap;
}

std::optional<CreatedText::Made> CreatedText::makeWhole(const std::string& txt, const std::string& font, int32_t points,
                                                        int32_t mode, int32_t x, int32_t y) {
    Canvas& canvas = t_.canvas;
    const int32_t bitmap = CreateMultiLineTextBitmap(canvas, txt, font, points);
    if (bitmap == kNoBitmap) return std::nullopt;
    const Anchored at = anchored(mode, x, y, canvas.GetBitmapWidth(bitmap), canvas.GetBitmapHeight(bitmap));
    return Made{bitmap, at.left, at.top};
}

// The text is measured line by line without being drawn; each line is made
// only as far as it lies in the area, and copied into the part's bitmap
// where it lies in the whole text.
std::optional<CreatedText::Made> CreatedText::makeShownPart(const std::string& txt, const std::string& font,
                                                            int32_t points, int32_t mode, int32_t x, int32_t y) {
    Canvas& canvas = t_.canvas;
    std::vector<MeasuredLine> lines;
    int64_t heightSum = 0, widest = 0;
    for (const std::string& line : linesOf(txt)) {
        // The line's top is the sum of the heights of the lines above it, as in
        // CreateMultiLineTextBitmap.
        MeasuredLine measured{line.empty() ? " " : line, heightSum, 0, 0};
        measured.width = canvas.GetBitmapTextWidth(measured.text, font, points, false, false, false);
        measured.height = canvas.GetBitmapTextHeight(measured.text, font, points, false, false, false);
        heightSum += measured.height;
        widest = std::max(widest, measured.width);
        lines.push_back(std::move(measured));
    }
    if (widest == 0 || heightSum == 0) return std::nullopt;

    // The anchor uses the size of the whole text, so the clipped part lands where it would lie in
    // the full text.
    const Anchored at = anchored(mode, x, y, platform::toLong(double(widest)), platform::toLong(double(heightSum)));
    const PixelWindow shown =
        PixelWindow::of(*t_.area, t_.zoom()).within(at.left, at.top, at.left + widest, at.top + heightSum);
    if (shown.isEmpty()) return std::nullopt;
    // Offset of the visible part within the whole text.
    const int64_t partLeft = shown.left - at.left, partTop = shown.top - at.top;
    const int32_t result = canvas.CreateBitmap(int32_t(shown.right - shown.left), int32_t(shown.bottom - shown.top));
    if (result < 0) return std::nullopt;
    for (const MeasuredLine& line : lines) {
        // The part of the line in the area, in the line's own pixels.
        const int64_t left = partLeft, right = std::min(partLeft + (shown.right - shown.left), line.width);
        const int64_t top = std::max<int64_t>(partTop - line.top, 0);
        // Rows in the line's own pixels. Example: partTop 50 and a line with top 40 and height 30
        // give top 10 and bottom at most 30.
        const int64_t bottom = std::min(partTop + (shown.bottom - shown.top) - line.top, line.height);
        if (right <= left || bottom <= top) continue;
        // A line that lies wholly inside is drawn in full instead of as a part.
        const bool whole = left == 0 && top == 0 && right == line.width && bottom == line.height;
        TemporaryBitmap made(canvas,
                             whole ? canvas.AddBitmapText(line.text, font, points, false, false, false)
                                   : canvas.AddBitmapTextPart(line.text, font, points, false, false, false,
                                                              int32_t(left), int32_t(top), int32_t(right - left),
                                                              int32_t(bottom - top)));
        // Destination row in the part bitmap. In the example above: 40 + 10 - 50 = 0.
        canvas.CopyBitmapPixels(made.id(), result, int32_t(line.top + top - partTop));
    }
    return Made{result, int32_t(shown.left), int32_t(shown.top)};
}

} // namespace vl
