#pragma once

#include "InkPainter.h"
#include "MusicFont.h"
#include "PictureSet.h"

namespace artwork {

// The notation glyph masks of images1 and the document pictures beside them.
// Each glyph is placed in its picture where the engraving expects it: the
// engraving puts every picture by its top-left corner, so the blank rows
// above the ink carry the glyph's position against the staff.
class GlyphPictures {
public:
    GlyphPictures(const MusicFont& music, const MusicFont& braces);
    void drawAll(PictureSet& set) const;

private:
    QPainterPath music(const char* glyphName, double fx = 1, double fy = 1) const;
    double fitFactor(const QPainterPath& path, double originRow, double top, double bottom) const;
    void addMask(PictureSet& set, const QString& name, int width, int height, const QPainterPath& ink) const;
    int tightWidth(const QPainterPath& ink, double margin) const;
    int tightHeight(const QPainterPath& ink) const;

    void drawFlags(PictureSet& set) const;
    void drawAccidentals(PictureSet& set) const;
    void drawClefs(PictureSet& set) const;
    void drawRests(PictureSet& set) const;
    void drawDot(PictureSet& set) const;
    void drawTimeSignatures(PictureSet& set) const;
    void drawBarSigns(PictureSet& set) const;
    void drawRepeats(PictureSet& set) const;
    void drawBrace(PictureSet& set) const;
    void drawShapes(PictureSet& set) const;
    void drawDocumentIcon(PictureSet& set) const;

    QPainterPath accidental(const char* glyphName, double originRow, double widen) const;
    QPainterPath clef(const char* glyphName, double originRow, double top, double bottom, double narrow) const;
    QPainterPath digit(int d, double baselineRow) const;
    QPainterPath timeSignatureSymbol(const char* glyphName, double originRow) const;
    QPainterPath questionMark(double top) const;

    const MusicFont& music_;
    const MusicFont& braces_;
    InkPainter ink_;
    double scale_; // page units per font unit
};

} // namespace artwork
