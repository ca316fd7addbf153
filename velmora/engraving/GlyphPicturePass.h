#pragma once
#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"

#include <cstdint>
#include <span>
#include <string>

namespace vl {

class Canvas;
class PictureSource;
class ResizeService;
struct GlyphSet;

// One entry of the glyph table: a picture of images1, drawn at one pixel
// per page unit and resampled to the zoom, or a text drawn at the zoom.
struct GlyphEntry {
    int32_t signNr;
    std::string source; // picture file name, or the text itself
    std::string status; // status text while it is made; pictures only
    bool isText = false;
    bool vtiled = false; // reduced to one row, for repeating downwards
};

// The glyph table in the order it is made.
std::span<const GlyphEntry> glyphTable();

// The pictured and written glyphs of the table, and the tooltip background.
class GlyphPicturePass {
public:
    GlyphPicturePass(Canvas& canvas, PictureSource& pictures, ResizeService& resize)
        : canvas_(canvas), pictures_(pictures), resize_(resize) {}

    void run(GlyphSet& set);

private:
    void makePicture(const GlyphEntry& entry, GlyphSet& set);
    void makeText(const GlyphEntry& entry, GlyphSet& set);
    void makeTooltipBackground(GlyphSet& set);
    // A picture file, and the bitmap made of it; a missing or unreadable
    // file raises its error with the file's name.
    com::ComPtr<com::IUnknown> load(const std::string& folder, const std::string& file);
    int32_t add(com::IUnknown* picture, const std::string& folder, const std::string& file);

    Canvas& canvas_;
    PictureSource& pictures_;
    ResizeService& resize_;
};

} // namespace vl
