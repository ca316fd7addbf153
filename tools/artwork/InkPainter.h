#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace artwork {

// Drawing helpers shared by every picture group: masks are painted in white
// on black with antialiased edges, and outlines are thickened a little so
// that thin strokes survive the coarse resampling at small zooms.
class InkPainter {
public:
    explicit InkPainter(double embolden) : embolden_(embolden) {}

    double embolden() const { return embolden_; }

    static QImage blank(int width, int height, QColor colour = Qt::black);

    // The area the path covers once thickened.
    QRectF inkBounds(const QPainterPath& path) const;

    // Paints the thickened path in the given colour (white for masks).
    void fill(QImage& image, const QPainterPath& path, QColor colour = Qt::white) const;

    // Outline of a text in the given font, with its top-left ink corner at
    // (0, 0), scaled so that its ink is exactly `inkHeight` tall.
    static QPainterPath textPath(const QString& text, const QFont& font, double inkHeight);

    // Moves the path so that its thickened ink starts at the given column.
    QPainterPath withInkLeftAt(const QPainterPath& path, double left) const;

    // Moves the path so that its thickened ink is centred on the given column.
    QPainterPath withInkCentredAt(const QPainterPath& path, double centreX) const;

private:
    double embolden_;
};

// A colour picture drawn with transparency, split into the colour bitmap and
// the mask whose blue byte carries the opacity. Pictures for the additive
// blend mode need their colour premultiplied by the opacity (black where
// transparent); pictures for the ordinary blend keep their plain colour.
struct ColourAndMask {
    QImage colour;
    QImage mask;
};
ColourAndMask splitAlpha(const QImage& picture, bool premultiply);

// A transparent canvas to draw such a picture on.
QImage transparentCanvas(int width, int height);

// A deterministic pseudo-random sequence, so that textures come out the same
// in every build.
class Noise {
public:
    explicit Noise(unsigned seed) : state_(seed) {}
    int next(int range);

private:
    unsigned state_;
};

// Scales a path about the origin.
QPainterPath scaled(const QPainterPath& path, double sx, double sy);
QPainterPath translated(const QPainterPath& path, double dx, double dy);

} // namespace artwork
