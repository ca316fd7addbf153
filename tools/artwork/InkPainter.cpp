/*
 * Provides the mask-drawing helpers and a few free helpers for picture code. Every outline is
 * thickened by stroking it with a round-capped pen of width twice `embolden_`, and `inkBounds`
 * grows the path box by the same amount, so the positioning helpers place the ink that will
 * actually be painted. The colour/mask splitter, deterministic noise and the scale/translate
 * helpers do not depend on an `InkPainter`.
 */
#include "InkPainter.h"

#include <QPainter>
#include <QPen>
#include <QTransform>

namespace artwork {

QImage InkPainter::blank(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Grows each side by the pen's half-width. For example, with embolden 2.5, a box spanning x 0 to
// 80 becomes -2.5 to 82.5.
QRectF InkPainter::inkBounds(const QPainterPath& path) const {
    return path.boundingRect().adjusted(-embolden_, -embolden_, embolden_, embolden_);
}

void InkPainter::fill(QImage& image, const QPainterPath& path, QColor colour) const {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(colour);
    // The pen straddles the outline, so a width of 2 × embolden adds `embolden` outward. At zero,
    // only the fill is drawn.
    if (embolden_ > 0)
        painter.setPen(QPen(colour, 2 * embolden_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        painter.setPen(Qt::NoPen);
    painter.drawPath(path);
}

QPainterPath InkPainter::textPath(const QString& text, const QFont& font, double inkHeight) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    // Moves the ink to the origin before scaling, so the top-left corner stays at (0, 0). For
    // example, a 300-tall box with an `inkHeight` of 124 gives a factor of about 0.413.
    const double factor = inkHeight / box.height();
    return scaled(translated(path, -box.left(), -box.top()), factor, factor);
}

QPainterPath InkPainter::withInkLeftAt(const QPainterPath& path, double left) const {
    return translated(path, left - inkBounds(path).left(), 0);
}

QPainterPath InkPainter::withInkCentredAt(const QPainterPath& path, double centreX) const {
    return translated(path, centreX - inkBounds(path).center().x(), 0);
}

ColourAndMask splitAlpha(const QImage& picture, bool premultiply) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    ColourAndMask out{QImage(argb.size(), QImage::Format_RGB32), QImage(argb.size(), QImage::Format_RGB32)};
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            const int a = qAlpha(p);
            // The opacity is written into all three channels, so any channel of the mask can be
            // read.
            out.mask.setPixel(x, y, qRgb(a, a, a));
            if (premultiply)
                out.colour.setPixel(x, y, qRgb(qRed(p) * a / 255, qGreen(p) * a / 255, qBlue(p) * a / 255));
            else
                out.colour.setPixel(x, y, a == 0 ? qRgb(0, 0, 0) : qRgb(qRed(p), qGreen(p), qBlue(p)));
        }
    return out;
}

QImage transparentCanvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

int Noise::next(int range) {
    state_ = state_ * 1103515245u + 12345u;
    // Unsigned arithmetic wraps the state modulo 2^32. Bits 16 and up are reduced into 0 to
    // range−1, so `range` must be positive.
    return int((state_ >> 16) % unsigned(range));
}

QPainterPath scaled(const QPainterPath& path, double sx, double sy) { return QTransform::fromScale(sx, sy).map(path); }

QPainterPath translated(const QPainterPath& path, double dx, double dy) { return path.translated(dx, dy); }

} // namespace artwork
