#pragma once
#include "velmora/engraving/AnchorShape.h"

#include <string>

namespace vl {

// A line of text in a font face and size, left-aligned (TextMode 1),
// centred (2) or right-aligned (3) on the anchor, whose y is the top of the
// text. The text is rendered into a bitmap of its own, which is kept across
// redraws and made again only after a zoom change or a change of a text
// property. Its record is x, y, page, render zoom, text, size, mode and
// font face.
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
    template <class T>
    void store(T& field, const T& value);
    bool needsRendering(float zoom) const;
    void render(float zoom);
    void place(float zoom);

    std::string text_;
    std::string face_;
    int32_t size_;
    int32_t mode_;
    int32_t textBitmap_ = kNoBitmap;
    float renderZoom_; // the zoom the text bitmap was made at
    bool textChanged_ = false;
};

} // namespace vl
