#pragma once
#include "velmora/engraving/AnchorShape.h"

#include <optional>
#include <string>

namespace vl {

// A line of text in a font face and size, left-aligned (TextMode 1),
// centred (2) or right-aligned (3) on the anchor, whose y is the top of the
// text. The text is rendered into a bitmap of its own, which is kept across
// redraws and made again only after a zoom change, a change of a text
// property or, for a text that reaches out of the area the window draws, a
// change of the part of it that lies in that area. Such a text is rendered
// only as far as it lies in the area, so that a text of thousands of large
// characters costs no more than the page. Its record is x, y, page, render
// zoom, text, size, mode and font face.
class clsShapeText final : public AnchorShape {
public:
    clsShapeText(const ShapeContext& context, int32_t nPageNr, double nXunits, double nYunits, std::string nTextString,
                 std::string nTextFontFace, int32_t nTextSize, int32_t nTextMode);
    // Releases the text bitmap; the layers go with the window's redraw.
    ~clsShapeText() override;
    clsShapeText(const clsShapeText&) = delete;
    clsShapeText& operator=(const clsShapeText&) = delete;

    static constexpr const char* kTypeName = "vl3.clsShapeText";
    std::string ShapeTypeName() const override { return kTypeName; }
    void Draw(int32_t PageNr, bool HasGrab) override;
    void WriteTo(ravelle::ChunkWriter& x) const override;
    void ReadFrom(ravelle::ChunkReader& x) override;

    // Each setter takes a value that differs from the stored one and marks
    // the text for rendering at the next Draw; an equal value changes
    // nothing. None of them reports the group as changed: the editor
    // redraws after an edit itself.
    void TextString(const std::string& value);
    const std::string& TextString() const { return text_; }
    void TextSize(int32_t value);
    int32_t TextSize() const { return size_; }
    void TextMode(int32_t value);
    int32_t TextMode() const { return mode_; }
    void TextFontFace(const std::string& value);
    const std::string& TextFontFace() const { return face_; }

    static constexpr int32_t kLeftAligned = 1;
    static constexpr int32_t kCentred = 2;
    static constexpr int32_t kRightAligned = 3;

private:
    // A rectangle of the whole text's bitmap, in its pixels.
    struct Part {
        int32_t left = 0, top = 0, width = 0, height = 0;
        bool isEmpty() const { return width <= 0 || height <= 0; }
        bool operator==(const Part&) const = default;
    };
    // Where the whole text's bitmap lies in the parent layer.
    struct Origin {
        int64_t x = 0, y = 0;
    };

    template <class T>
    void store(T& field, const T& value);
    int32_t points(float zoom) const;
    // The part of the text in the area shown.
    std::optional<Part> partShown(float zoom);
    Origin originOf(float zoom, int32_t width) const;
    bool needsRendering(float zoom, const std::optional<Part>& part) const;
    void render(float zoom, const std::optional<Part>& part);
    void place(float zoom);

    std::string text_;
    std::string face_;
    int32_t size_;
    int32_t mode_;
    int32_t textBitmap_ = kNoBitmap;
    float renderZoom_; // the zoom the text bitmap was made at
    bool textChanged_ = false;
    std::optional<Part> renderedPart_; // what the text bitmap holds; nothing for the whole text
    std::optional<Part> wholeText_; // the whole text's size at the render zoom, once measured
};

} // namespace vl
