#include "SplashPictures.h"

#include "InkPainter.h"

#include <QLinearGradient>
#include <QPainter>

namespace artwork {
namespace {

constexpr int windowWidth = 300;
constexpr int windowHeight = 200;
// The about window writes its credits from y 75 and shows the title from
// y 0 or 20, so titles stay below 55 rows.
constexpr int titleWidth = 260;
constexpr int titleHeight = 54;

const QColor splashInk(24, 36, 96);

void addSplit(PictureSet& set, const QString& base, const QImage& picture, bool premultiply) {
    set.addWithMask(Destination::Images2, base + ".bmp", base + "mask.bmp", picture, premultiply);
}

} // namespace

void SplashPictures::drawAll(PictureSet& set) const {
    drawNotesTile(set);
    drawFrame(set);
    drawTitle(set, "ENG", "music notation editor");
    drawTitle(set, "NL", "muzieknotatie");
    drawOkButton(set);
    drawTooltipBackground(set);
}

// A pale sheet of scattered notes that scrolls behind the frame; every
// glyph is drawn again one tile over so that the tile wraps seamlessly.
void SplashPictures::drawNotesTile(PictureSet& set) const {
    const int size = 160;
    QImage tile = InkPainter::blank(size, size, QColor(246, 243, 232));
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    const char* glyphs[] = {"noteheads.s2",     "clefs.G", "accidentals.sharp", "rests.2",     "noteheads.s1",
                            "accidentals.flat", "rests.3", "clefs.F",           "timesig.C44", "dots.dot"};
    Noise noise(7);
    const double s = 9.0 / (music_.unitsPerEm() / 4.0);
    for (int i = 0; i < 18; ++i) {
        const QPainterPath glyph = scaled(music_.glyph(glyphs[i % 10]), s, s);
        const double x = noise.next(size), y = noise.next(size);
        const QColor colour(200 - noise.next(30), 206 - noise.next(30), 222);
        for (int dx : {-size, 0, size})
            for (int dy : {-size, 0, size}) painter.fillPath(translated(glyph, x + dx, y + dy), colour);
    }
    painter.end();
    set.add(Destination::Images2, "splash_notes.bmp", PictureKind::Plain, tile);
}

// The frame lies over the scrolling notes in the additive mode: a solid
// border and a light veil that keeps the title and credits readable.
void SplashPictures::drawFrame(PictureSet& set) const {
    QImage frame = transparentCanvas(windowWidth, windowHeight);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, windowWidth, windowHeight), QColor(255, 255, 255, 120));
    QLinearGradient band(0, 0, 0, windowHeight);
    band.setColorAt(0, QColor(40, 60, 140));
    band.setColorAt(1, QColor(14, 22, 70));
    QPainterPath border;
    border.addRect(0, 0, windowWidth, windowHeight);
    border.addRoundedRect(QRectF(10, 10, windowWidth - 20, windowHeight - 20), 12, 12);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillPath(border, band);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(QPen(QColor(214, 180, 90), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(13.5, 13.5, windowWidth - 27, windowHeight - 27), 9, 9);
    // Five staff lines along the foot of the window.
    painter.setPen(QPen(QColor(24, 36, 96, 150), 1));
    for (int line = 0; line < 5; ++line)
        painter.drawLine(QPointF(24, 150.5 + 6 * line), QPointF(windowWidth - 24, 150.5 + 6 * line));
    painter.end();
    addSplit(set, "splash_Rand2", frame, true);
}

void SplashPictures::drawTitle(PictureSet& set, const QString& language, const QString& subtitle) const {
    QImage title = transparentCanvas(titleWidth, titleHeight);
    QPainter painter(&title);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont big("Liberation Serif");
    big.setBold(true);
    big.setItalic(true);
    big.setPixelSize(36);
    QFont small("Liberation Sans");
    small.setPixelSize(13);
    const QPainterPath name = InkPainter::textPath("Velmora 2.2", big, 27);
    const QPainterPath under = InkPainter::textPath(subtitle, small, 10);
    const double nameX = (titleWidth - name.boundingRect().width()) / 2;
    const double underX = (titleWidth - under.boundingRect().width()) / 2;
    // A light halo keeps the dark title readable over any background.
    painter.setPen(QPen(QColor(255, 255, 255, 200), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(translated(name, nameX, 6));
    painter.drawPath(translated(under, underX, 39));
    painter.setPen(Qt::NoPen);
    painter.fillPath(translated(name, nameX, 6), splashInk);
    painter.fillPath(translated(under, underX, 39), splashInk);
    painter.end();
    addSplit(set, "splash_text" + language, title, false);
}

// Shown half transparent until the mouse is over it, at (114, 150) in a
// window 300 wide: 72 wide to look centred.
void SplashPictures::drawOkButton(PictureSet& set) const {
    QImage button = InkPainter::blank(72, 30, QColor(14, 22, 70));
    QPainter painter(&button);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient face(0, 0, 0, 30);
    face.setColorAt(0, QColor(120, 150, 220));
    face.setColorAt(1, QColor(40, 60, 140));
    painter.setPen(QPen(QColor(214, 180, 90), 1.5));
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(1, 1, 70, 28), 8, 8);
    QFont font("Liberation Sans");
    font.setBold(true);
    font.setPixelSize(16);
    const QPainterPath ok = InkPainter::textPath("OK", font, 12);
    painter.fillPath(translated(ok, (72 - ok.boundingRect().width()) / 2, 9), Qt::white);
    painter.end();
    set.add(Destination::Images2, "about_ok.bmp", PictureKind::Plain, button);
}

// Tiled behind tooltip text with a black border: a light, even background.
void SplashPictures::drawTooltipBackground(PictureSet& set) const {
    QImage tile(64, 24, QImage::Format_RGB32);
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x) tile.setPixel(x, y, qRgb(255, 255, 236 - y / 2));
    set.add(Destination::Images2, "tooltipBackground.bmp", PictureKind::Plain, tile);
}

} // namespace artwork
