/*
 * Loads a font file through FreeType and hands out glyph outlines as `QPainterPath`s. The
 * constructor starts the library and opens the face, throwing `runtime_error` on failure. `glyph`
 * looks a name up, loads its outline unscaled, and decomposes it through four callbacks. Each
 * callback receives the path as FreeType's user pointer and appends to it, flipping y.
 */
#include "MusicFont.h"

// The headers by their own names rather than FreeType's macros, so that the
// layer check can follow every include.
#include <ft2build.h>

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>

#include <stdexcept>

namespace artwork {

struct MusicFont::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Frees the face before the library that owns it. The null checks cover a constructor that
    // threw partway.
    ~Face() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

namespace {

// Font y points up and Qt's points down. For example, (100, 250) becomes (100, -250).
QPointF toPoint(const FT_Vector* v) { return {double(v->x), -double(v->y)}; }

int moveTo(const FT_Vector* to, void* user) {
    auto* path = static_cast<QPainterPath*>(user);
    // Each new contour closes the previous one first, since FreeType sends no explicit close.
    path->closeSubpath();
    path->moveTo(toPoint(to));
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    static_cast<QPainterPath*>(user)->lineTo(toPoint(to));
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    // A conic is a quadratic Bézier, so it maps straight onto `quadTo`.
    static_cast<QPainterPath*>(user)->quadTo(toPoint(control), toPoint(to));
    return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    static_cast<QPainterPath*>(user)->cubicTo(toPoint(c1), toPoint(c2), toPoint(to));
    return 0;
}

} // namespace

// `Face` exists before the init calls, so a failed `FT_New_Face` still releases the library.
MusicFont::MusicFont(const QString& fontFile) : face_(std::make_unique<Face>()) {
    if (FT_Init_FreeType(&face_->library) != 0) throw std::runtime_error("FreeType does not start");
    if (FT_New_Face(face_->library, fontFile.toLocal8Bit().constData(), 0, &face_->face) != 0)
        throw std::runtime_error("cannot open the music font " + fontFile.toStdString());
}

MusicFont::~MusicFont() = default;

int MusicFont::unitsPerEm() const { return face_->face->units_per_EM; }

bool MusicFont::hasGlyph(const QString& glyphName) const {
    QByteArray name = glyphName.toLatin1();
    // Index 0 means FreeType found no glyph of that name.
    return FT_Get_Name_Index(face_->face, name.data()) != 0;
}

QPainterPath MusicFont::glyph(const QString& glyphName) const {
    QByteArray name = glyphName.toLatin1();
    const FT_UInt index = FT_Get_Name_Index(face_->face, name.data());
    // `FT_LOAD_NO_SCALE` keeps the outline in font units; callers scale with `unitsPerEm`.
    if (index == 0 || FT_Load_Glyph(face_->face, index, FT_LOAD_NO_SCALE) != 0)
        throw std::runtime_error("the music font has no glyph " + glyphName.toStdString());
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    FT_Outline_Decompose(&face_->face->glyph->outline, &funcs, &path);
    // Closes the final contour, which no later `moveTo` would close.
    path.closeSubpath();
    return path;
}

} // namespace artwork
