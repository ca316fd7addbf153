#pragma once

#include <QPainterPath>
#include <QString>

#include <memory>

namespace artwork {

// Outlines of a music font's glyphs, looked up by glyph name (music fonts
// name their glyphs, they do not map them to characters). Paths are in font
// units with y pointing down and the glyph's origin at (0, 0).
class MusicFont {
public:
    explicit MusicFont(const QString& fontFile);
    ~MusicFont();
    MusicFont(const MusicFont&) = delete;
    MusicFont& operator=(const MusicFont&) = delete;

    bool hasGlyph(const QString& glyphName) const;
    QPainterPath glyph(const QString& glyphName) const;
    int unitsPerEm() const;

private:
    struct Face;
    std::unique_ptr<Face> face_;
};

} // namespace artwork
