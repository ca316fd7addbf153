#pragma once
#include "velmora/engraving/DrawTarget.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vl {

class Canvas;

// A text of one or more lines in one bitmap: the canvas draws one line per
// bitmap, so the lines (split at line feeds, carriage returns dropped, an
// empty line drawn as one blank) are made one by one and stacked,
// left-aligned, white on black. kNoBitmap for a text that gives no pixels,
// such as the empty text. The line bitmaps go once they are copied.
int32_t CreateMultiLineTextBitmap(Canvas& canvas, const std::string& text, const std::string& fontFace, int32_t size);

// Text placed by an anchor point: mode 0 (and any value outside 0 to 8)
// puts the point at the text's top-left corner, 1 top centre, 2 top right,
// 3 left middle, 4 centre, 5 right middle, 6 bottom left, 7 bottom centre,
// 8 bottom right.
class CreatedText {
public:
    explicit CreatedText(DrawTarget target) : t_(target) {}

    // The text at Size points times the zoom, tinted with color (used as
    // given), under parentLID. Answers the text's bitmap, which the caller
    // removes when it clears the text; an empty text makes no bitmap and no
    // layer and answers kNoBitmap.
    // A text that reaches out of the target's area is made only as far as
    // it lies in it, placed where that part of the whole text lies; a text
    // wholly outside makes no bitmap and no layer and answers kNoBitmap.
    int32_t DrawCreatedText(int32_t parentLID, const std::string& txt, const std::string& font, int32_t Size,
                            double Xunits, double Yunits, int32_t mode, int32_t color);

private:
    // A bitmap made and the pixel where its top-left corner stands.
    struct Made {
        int32_t bitmap, left, top;
    };
    // A line of the text with its top in the whole text and its size.
    struct MeasuredLine {
        std::string text;
        int64_t top, width, height;
    };
    std::optional<Made> makeWhole(const std::string& txt, const std::string& font, int32_t points, int32_t mode,
                                  int32_t x, int32_t y);
    std::optional<Made> makeShownPart(const std::string& txt, const std::string& font, int32_t points, int32_t mode,
                                      int32_t x, int32_t y);

    DrawTarget t_;
};

} // namespace vl
