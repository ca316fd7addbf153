/*
 * Draws the small pictures of the dialogs and the program's windows and adds each one to a
 * PictureSet under its file name. drawAll calls one method per group. Each method paints a fresh
 * image for each variant, ends the painter and only then adds the image. Musical symbols come from
 * the MusicFont held by reference; glyph scales them so that a font staff space matches the
 * picture's staff space in pixels. Nothing but the font and the set passed in is shared between
 * the methods.
 */
#include "DialogPictures.h"

#include "InkPainter.h"

#include <QLinearGradient>
#include <QPainter>

namespace artwork {
namespace {

const QColor paper(255, 255, 255);
const QColor dialogInk(0, 0, 0);
const QColor lineGrey(110, 110, 110);

// Every picture here goes in as Plain, except drawDeleteSymbol's, which is added as a Mask.
void addEmbedded(PictureSet& set, const QString& name, const QImage& image) {
    set.add(Destination::Embedded, name, PictureKind::Plain, image);
}

// Each line is offset by 0.5, which puts a 1-pixel line on pixel centres so antialiasing keeps it
// sharp.
void staffLines(QPainter& painter, double top, double spacing, double left, double right) {
    painter.setPen(QPen(lineGrey, 1));
    for (int line = 0; line < 5; ++line)
        painter.drawLine(QPointF(left, top + 0.5 + spacing * line), QPointF(right, top + 0.5 + spacing * line));
}

// Antialiasing smooths the glyph curves; drawAlignmentButtons does without it, since its bars are
// whole-pixel rectangles.
QPainter& antialiased(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    return painter;
}

} // namespace

void DialogPictures::drawAll(PictureSet& set) const {
    drawClefButtons(set);
    drawKeySignaturePreviews(set);
    drawBarLineButtons(set);
    drawBracketButtons(set);
    drawAlignmentButtons(set);
    drawDecorations(set);
    drawPaper(set);
    drawDeleteSymbol(set);
}

void DialogPictures::glyph(QPainter& painter, const char* name, double staffSpace, QPointF origin) const {
    // A staff space is taken as a quarter of the font's em, so s is pixels per font unit: 1000
    // units per em and a 5-pixel space give 5/250 = 0.02.
    const double s = staffSpace / (music_.unitsPerEm() / 4.0);
    painter.fillPath(translated(scaled(music_.glyph(name), s, s), origin.x(), origin.y()), dialogInk);
}

// Buttons for ClefNr 0 (no change) to 3, 23 by 44.
void DialogPictures::drawClefButtons(PictureSet& set) const {
    const double space = 5;
    const double top = 12;
    const char* const clefs[] = {nullptr, "clefs.G", "clefs.F", "clefs.C"};
    const double originLine[] = {0, 3, 1, 2};
    for (int nr = 0; nr < 4; ++nr) {
        QImage image = InkPainter::blank(23, 44, paper);
        QPainter painter(&image);
        antialiased(painter);
        staffLines(painter, top, space, 0, 23);
        // Number 0 is a bare staff.
        if (clefs[nr] != nullptr) glyph(painter, clefs[nr], space, QPointF(3, top + 0.5 + space * originLine[nr]));
        painter.end();
        addEmbedded(set, QString("ravelle/Clef%1.bmp").arg(nr), image);
    }
}

// Previews 94 by 57 of key signatures 1 (none) to 15 on a staff with a G
// clef, the accidentals where the notation puts them.
void DialogPictures::drawKeySignaturePreviews(PictureSet& set) const {
    const double space = 7;
    const double top = 15;
    // Places in half spaces below the top line, in the order the accidentals are added; -1 is
    // above the staff.
    const int sharpPositions[] = {0, 3, -1, 2, 5, 1, 4};
    const int flatPositions[] = {4, 1, 5, 2, 6, 3, 7};
    for (int nr = 1; nr <= 15; ++nr) {
        QImage image = InkPainter::blank(94, 57, paper);
        QPainter painter(&image);
        antialiased(painter);
        staffLines(painter, top, space, 0, 94);
        glyph(painter, "clefs.G", space, QPointF(3, top + 0.5 + 3 * space));
        // Numbers 1 to 8 give 0 to 7 sharps, and 9 to 15 give 1 to 7 flats.
        const bool sharps = nr <= 8;
        const int count = sharps ? nr - 1 : nr - 8;
        for (int j = 0; j < count; ++j) {
            const int position = sharps ? sharpPositions[j] : flatPositions[j];
            glyph(painter, sharps ? "accidentals.sharp" : "accidentals.flat", space,
                  QPointF(26 + 9.5 * j, top + 0.5 + space / 2 * position));
        }
        painter.end();
        // The number is padded to two digits: KeySig01 to KeySig15.
        addEmbedded(set, QString("ravelle/KeySig%1.bmp").arg(nr, 2, 10, QChar('0')), image);
    }
}

// Buttons 28 by 43 in the image list's order: single bar line, begin
// repeat, end repeat, double bar line.
void DialogPictures::drawBarLineButtons(PictureSet& set) const {
    const double space = 6;
    const double top = 9;
    // Four spaces plus the bottom line's pixel: 9 + 24 + 1 = 34.
    const double bottom = top + 4 * space + 1;
    auto line = [&](QPainter& p, double x, double width) {
        p.fillRect(QRectF(x, top, width, bottom - top), dialogInk);
    };
    auto dots = [&](QPainter& p, double x) {
        p.setPen(Qt::NoPen);
        p.setBrush(dialogInk);
        // The dots sit in the second and third spaces, 1.5 and 2.5 spaces below the top line.
        p.drawEllipse(QPointF(x, top + 0.5 + 1.5 * space), 1.7, 1.7);
        p.drawEllipse(QPointF(x, top + 0.5 + 2.5 * space), 1.7, 1.7);
    };
    for (int kind = 1; kind <= 4; ++kind) {
        QImage image = InkPainter::blank(28, 43, paper);
        QPainter painter(&image);
        antialiased(painter);
        staffLines(painter, top, space, 0, 28);
        switch (kind) {
        case 1: line(painter, 13, 1.5); break;
        case 2:
            line(painter, 8, 3.5);
            line(painter, 14, 1.5);
            dots(painter, 19);
            break;
        case 3:
            dots(painter, 9);
            line(painter, 13, 1.5);
            line(painter, 17, 3.5);
            break;
        case 4:
            line(painter, 11, 1.5);
            line(painter, 15, 1.5);
            break;
        }
        painter.end();
        addEmbedded(set, QString("ravelle/BarLine%1.bmp").arg(kind), image);
    }
}

// Buttons 48 by 48 for line types 0 (no bracket) to 3: a staff and a bar
// with the repeat-ending bracket hooked at its left, right or both ends.
void DialogPictures::drawBracketButtons(PictureSet& set) const {
    const double space = 5;
    const double top = 24;
    for (int type = 0; type <= 3; ++type) {
        QImage image = InkPainter::blank(48, 48, paper);
        QPainter painter(&image);
        antialiased(painter);
        staffLines(painter, top, space, 0, 48);
        // Bar lines at both ends of the staff, each four spaces plus one pixel tall.
        painter.fillRect(QRectF(4, top, 1.5, 4 * space + 1), dialogInk);
        painter.fillRect(QRectF(42.5, top, 1.5, 4 * space + 1), dialogInk);
        if (type > 0) {
            // The bracket runs above the staff; its 11-pixel hooks reach y 19 and stop short of
            // the staff top at 24.
            painter.fillRect(QRectF(4, 8, 40, 2), dialogInk);
            if (type == 1 || type == 3) painter.fillRect(QRectF(4, 8, 2, 11), dialogInk);
            if (type == 2 || type == 3) painter.fillRect(QRectF(42, 8, 2, 11), dialogInk);
        }
        painter.end();
        addEmbedded(set, QString("ravelle/RepeatLine%1.bmp").arg(type), image);
    }
}

// Text alignment buttons 14 by 14 for modes 1 to 3: left, centre, right.
void DialogPictures::drawAlignmentButtons(PictureSet& set) const {
    const int lengths[] = {12, 8, 10, 6};
    for (int mode = 1; mode <= 3; ++mode) {
        QImage image = InkPainter::blank(14, 14, paper);
        QPainter painter(&image);
        for (int i = 0; i < 4; ++i) {
            const int length = lengths[i];
            // Left-aligned bars start at 1, right-aligned ones end at 13, and a centred bar of
            // length 8 starts at 3.
            const int left = mode == 1 ? 1 : mode == 2 ? (14 - length) / 2 : 13 - length;
            painter.fillRect(QRect(left, 2 + 3 * i, length, 2), dialogInk);
        }
        painter.end();
        addEmbedded(set, QString("ravelle/Align%1.bmp").arg(mode), image);
    }
}

// A tall strip in the program's blue with a clef and a few notes.
QImage DialogPictures::decoration(int width, int height) const {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    antialiased(painter);
    // The band darkens from top to bottom.
    QLinearGradient band(0, 0, 0, height);
    band.setColorAt(0, QColor(40, 60, 140));
    band.setColorAt(1, QColor(14, 22, 70));
    painter.fillRect(image.rect(), band);
    // The staff space is a ninth of the width (6 pixels for width 54), and the staff starts 22% of
    // the way down.
    const double space = width / 9.0;
    const double top = height * 0.22;
    painter.setPen(QPen(QColor(190, 200, 235), 1));
    for (int line = 0; line < 5; ++line)
        painter.drawLine(QPointF(0, top + 0.5 + space * line), QPointF(width, top + 0.5 + space * line));
    const double s = space / (music_.unitsPerEm() / 4.0);
    const QColor light(246, 243, 232);
    // The clef's origin sits on the second line from the bottom, three spaces below the top line.
    painter.fillPath(translated(scaled(music_.glyph("clefs.G"), s, s), space * 0.6, top + 3 * space), light);
    const double noteTop = height * 0.62;
    for (int i = 0; i < 3; ++i) {
        // The notes sit at 18%, 44% and 70% of the width, each 0.8 space higher than the one
        // before.
        const double x = width * (0.18 + 0.26 * i);
        const double y = noteTop + space * (2 - i) * 0.8;
        painter.fillPath(translated(scaled(music_.glyph("noteheads.s2"), s, s), x, y), light);
        // A stem 1.2 pixels wide and 3.3 spaces tall rises from the note, its right edge 1.18
        // spaces right of the note's origin.
        painter.fillRect(QRectF(x + 1.18 * space - 1.2, y - 3.3 * space, 1.2, 3.3 * space), light);
    }
    painter.setPen(QPen(QColor(214, 180, 90), 1.5));
    // A 1.5-pixel line down the right edge.
    painter.drawLine(QPointF(width - 1.5, 0), QPointF(width - 1.5, height));
    painter.end();
    return image;
}

void DialogPictures::drawDecorations(PictureSet& set) const {
    addEmbedded(set, "velmora/Decoration.bmp", decoration(54, 150));
    addEmbedded(set, "ravelle/WizardDecoration.bmp", decoration(90, 250));
}

// The page's paper in page view, copied and tiled: a faint, even grain that
// wraps at the edges.
void DialogPictures::drawPaper(PictureSet& set) const {
    QImage paperTile(512, 256, QImage::Format_RGB32);
    Noise noise(3);
    for (int y = 0; y < paperTile.height(); ++y)
        for (int x = 0; x < paperTile.width(); ++x) {
            const int grain = noise.next(6);
            // The same grain is added to all three channels, so the paper's brightness varies
            // while its tint stays.
            paperTile.setPixel(x, y, qRgb(249 + grain, 248 + grain, 242 + grain));
        }
    addEmbedded(set, "velmora/picBack.bmp", paperTile);
}

// The delete-bars preview is tinted red through this mask.
void DialogPictures::drawDeleteSymbol(PictureSet& set) const {
    QImage symbol = InkPainter::blank(11, 10);
    for (int i = 0; i < 10; ++i) {
        // Row i marks two neighbouring pixels on each diagonal, drawing a cross two pixels thick;
        // where the diagonals meet, the marks overlap.
        for (int x : {i, i + 1, 10 - i, 9 - i})
            if (x >= 0 && x < 11) symbol.setPixel(x, i, qRgb(255, 255, 255));
    }
    // It is added as a Mask rather than through addEmbedded, since it serves as a mask.
    set.add(Destination::Embedded, "velmora/picDelete.bmp", PictureKind::Mask, symbol);
}

} // namespace artwork
