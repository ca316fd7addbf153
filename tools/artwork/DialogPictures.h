#pragma once

#include "MusicFont.h"
#include "PictureSet.h"

class QPainter;

namespace artwork {

// Pictures compiled into the extras library's dialogs (clef, key-signature,
// bar-line, bracket and alignment buttons, the wizard's decoration) and
// into the program (paper texture, delete symbol, the decoration of the
// options and first-run windows).
class DialogPictures {
public:
    explicit DialogPictures(const MusicFont& music) : music_(music) {}
    void drawAll(PictureSet& set) const;

private:
    void drawClefButtons(PictureSet& set) const;
    void drawKeySignaturePreviews(PictureSet& set) const;
    void drawBarLineButtons(PictureSet& set) const;
    void drawBracketButtons(PictureSet& set) const;
    void drawAlignmentButtons(PictureSet& set) const;
    void drawDecorations(PictureSet& set) const;
    void drawPaper(PictureSet& set) const;
    void drawDeleteSymbol(PictureSet& set) const;

    void glyph(QPainter& painter, const char* name, double staffSpace, QPointF origin) const;
    QImage decoration(int width, int height) const;

    const MusicFont& music_;
};

} // namespace artwork
