/*
 * Draws the tool palette's pictures and adds each one to a PictureSet as an embedded entry under a
 * "ravelle/" lookup name. drawAll runs the five drawers once, and PictureSet::add throws on a
 * repeated name, so each name may be added by only one drawer. The item sheet comes from a grid of
 * per-cell drawing callbacks built by itemIcons. drawItemSheet clips and shifts the painter to
 * each 28 by 26 cell, so every callback draws in cell-local coordinates, starting with no pen and
 * an iconInk brush. Note, rest and glyph icons take their outlines from the music font, scaled so
 * that a quarter em equals the requested staff space in pixels.
 */
#include "PalettePictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace artwork {
namespace {

// Size of one item-sheet cell, which is the local box every cell callback draws in. drawItemSheet
// clips each callback to this box.
constexpr int cellWidth = 28;
constexpr int cellHeight = 26;
// The sheet is 10 by 9 cells, 280 by 234 pixels. itemIcons must return exactly rows vectors of
// columns entries, because drawItemSheet indexes them without bounds checks.
constexpr int columns = 10;
constexpr int rows = 9;
constexpr int tabWidth = 81;
constexpr int tabHeight = 18;

const QColor iconInk(20, 24, 40);
const QColor iconRed(190, 30, 30);

// Builds every palette lookup name, so "picTooltip" becomes "ravelle/picTooltip.bmp".
QString embeddedName(const char* picture) { return QString("ravelle/%1.bmp").arg(picture); }

// Adds two entries, the colour picture and its mask. premultiply chooses the Premultiplied kind
// over Plain and is passed on to the alpha split.
void addPaletteSplit(PictureSet& set, const char* colourName, const char* maskName, const QImage& picture,
                     bool premultiply) {
    set.addWithMask(Destination::Embedded, embeddedName(colourName), embeddedName(maskName), picture, premultiply);
}

// Uses a pixel size rather than a point size, so the font's size in the drawn bitmap does not
// depend on the display's resolution.
QFont iconFont(int pixelSize, bool bold, bool italic = false) {
    QFont font("Liberation Sans");
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The shift uses only the box's width and height, not its left and top, so the text is centred on
// centre to the extent the path's box starts at the origin. The fill uses the painter's current
// brush, so callers choose the colour through the brush.
void centredText(QPainter& painter, const QString& text, const QFont& font, double inkHeight, QPointF centre) {
    const QPainterPath path = InkPainter::textPath(text, font, inkHeight);
    const QRectF box = path.boundingRect();
    painter.fillPath(translated(path, centre.x() - box.width() / 2, centre.y() - box.height() / 2), painter.brush());
}

// Sets its own pen and white brush. drawItemSheet restores the painter after each cell, so these
// settings never reach the next cell.
void selectArrow(QPainter& painter) {
    QPolygonF arrow({{9, 4}, {9, 21}, {13, 17}, {16, 23}, {19, 22}, {16, 16}, {21, 16}});
    painter.setPen(QPen(iconInk, 1.2));
    painter.setBrush(Qt::white);
    painter.drawPolygon(arrow);
}

// Rotates about (14, 13), near the cell's centre; the two rounded rectangles meet at local x 1,
// forming the pink and grey halves of the eraser. The transform is undone by the restore in
// drawItemSheet.
void eraser(QPainter& painter) {
    painter.translate(14, 13);
    painter.rotate(-35);
    painter.setPen(QPen(iconInk, 1.2));
    painter.setBrush(QColor(240, 150, 170));
    painter.drawRoundedRect(QRectF(-9, -5, 10, 10), 1.5, 1.5);
    painter.setBrush(QColor(235, 235, 245));
    painter.drawRoundedRect(QRectF(1, -5, 8, 10), 1.5, 1.5);
}

// A 2-pixel bar centred on x, running from y 4 to y 22.
void barLine(QPainter& painter, double x) { painter.fillRect(QRectF(x - 1, 4, 2, 18), iconInk); }

// The half-pixel offset puts a 1-pixel pen on pixel centres, so the lines stay sharp. For example,
// top 5 and spacing 4 give lines at 5.5, 9.5, 13.5, 17.5 and 21.5.
void miniStaff(QPainter& painter, double top, double left, double right, double spacing, int lines = 5) {
    painter.setPen(QPen(QColor(90, 96, 120), 1));
    for (int i = 0; i < lines; ++i)
        painter.drawLine(QPointF(left, top + 0.5 + spacing * i), QPointF(right, top + 0.5 + spacing * i));
}

} // namespace

// The call order fixes the order of these pictures in the set's list.
void PalettePictures::drawAll(PictureSet& set) const {
    drawBackground(set);
    drawItemSheet(set);
    drawMarks(set);
    drawTabs(set);
    drawTooltip(set);
}

// Tiled over the whole control, so the texture is an even grain that wraps.
void PalettePictures::drawBackground(PictureSet& set) const {
    // Noise is built with a constant seed, so the grain comes out the same on every run. All three
    // channels get the same offset, so the grain changes brightness and not hue.
    QImage tile(166, 111, QImage::Format_RGB32);
    Noise noise(11);
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x) {
            const int grain = noise.next(9);
            tile.setPixel(x, y, qRgb(222 + grain, 226 + grain, 236 + grain));
        }
    set.add(Destination::Embedded, embeddedName("picBackground"), PictureKind::Plain, tile);
}

// One quarter of the em is mapped to staffSpace pixels. With unitsPerEm 1000 and staffSpace 6, s
// is 6 / 250 = 0.024.
QPainterPath PalettePictures::glyphPath(const char* name, double staffSpace) const {
    const double s = staffSpace / (music_.unitsPerEm() / 4.0);
    return scaled(music_.glyph(name), s, s);
}

void PalettePictures::glyph(QPainter& painter, const char* name, double staffSpace, QPointF at) const {
    painter.fillPath(translated(glyphPath(name, staffSpace), at.x(), at.y()), painter.brush());
}

// The head is scaled to a 6-pixel staff space and placed with its glyph origin at y 20. Stemmed
// heads start at x 8; a stemless head is centred on x 14 by its width. The 1.1-wide stem ends
// flush with the head's right edge and runs from y 3 to y 20. The flag glyph is "flags.u" plus
// flags + 2, so one flag gives "flags.u3". Four or more flags are drawn at the smaller 4.2 space
// so that they fit.
void PalettePictures::note(QPainter& painter, int flags, const char* head, bool stem) const {
    const double space = 6;
    const QPainterPath headPath = glyphPath(head, space);
    const double headX = stem ? 8 : 14 - headPath.boundingRect().width() / 2;
    painter.fillPath(translated(headPath, headX, 20), painter.brush());
    if (!stem) return;
    const double stemX = headX + headPath.boundingRect().right() - 1.1;
    painter.fillRect(QRectF(stemX, 3, 1.1, 17), painter.brush().color());
    if (flags > 0) {
        const QByteArray flag = "flags.u" + QByteArray::number(flags + 2);
        glyph(painter, flag.constData(), flags > 3 ? 4.2 : 5.5, QPointF(stemX + 0.6, 3));
    }
}

// The glyph name is built from the duration, so 3 gives "rests.3".
void PalettePictures::rest(QPainter& painter, int duration) const {
    const QByteArray name = "rests." + QByteArray::number(duration);
    QPainterPath path = glyphPath(name.constData(), 6);
    const QRectF box = path.boundingRect();
    // Only shrinks, never enlarges. A rest 30 pixels tall is scaled by 0.7 down to 21, and a rest
    // 15 tall keeps factor 1.
    const double fit = std::min(1.0, 21.0 / box.height());
    path = scaled(path, fit, fit);
    const QRectF fitted = path.boundingRect();
    // Moves the fitted box's centre onto the cell point (14, 13). shift.y() is then where the
    // glyph's own origin lands, which is where the line below is drawn.
    const QPointF shift(14 - fitted.center().x(), 13 - fitted.center().y());
    painter.fillPath(translated(path, shift.x(), shift.y()), painter.brush());
    // The whole rest hangs from a line and the half rest sits on one; the
    // line tells them apart.
    if (duration <= 1)
        painter.fillRect(QRectF(shift.x() + fitted.left() - 3, shift.y() - 0.5, fitted.width() + 6, 1.2),
                         painter.brush().color());
}

// Cells left unassigned keep an empty std::function, and drawItemSheet skips them. The callbacks
// capture this, so they must run while this object and music_ exist; drawItemSheet calls them at
// once. The factories capture their arguments by value, so every returned callback keeps its own
// flags, names and positions.
std::vector<std::vector<PalettePictures::CellPainter>> PalettePictures::itemIcons() const {
    std::vector<std::vector<CellPainter>> sheet(rows, std::vector<CellPainter>(columns));
    auto noteIcon = [this](int flags, const char* head, bool stem) {
        return [=, this](QPainter& p) { note(p, flags, head, stem); };
    };
    auto restIcon = [this](int duration) { return [=, this](QPainter& p) { rest(p, duration); }; };
    auto glyphIcon = [this](const char* name, double space, QPointF at) {
        return [=, this](QPainter& p) { glyph(p, name, space, at); };
    };

    // Row 0: notes, row 1: rests, row 2: accidentals, tuplet and dots.
    sheet[0] = {selectArrow,
                eraser,
                noteIcon(0, "noteheads.s0", false),
                noteIcon(0, "noteheads.s1", true),
                noteIcon(0, "noteheads.s2", true),
                noteIcon(1, "noteheads.s2", true),
                noteIcon(2, "noteheads.s2", true),
                noteIcon(3, "noteheads.s2", true),
                noteIcon(4, "noteheads.s2", true),
                noteIcon(5, "noteheads.s2", true)};
    // Durations 0 to 7 fill columns 2 to 9 of row 1; d = 7 reaches index 9, the last column.
    for (std::size_t d = 0; d <= 7; ++d) sheet[1][2 + d] = restIcon(int(d));
    sheet[2][0] = glyphIcon("accidentals.sharp", 6, {10.5, 13});
    sheet[2][1] = glyphIcon("accidentals.doublesharp", 9, {9, 13});
    sheet[2][2] = glyphIcon("accidentals.flat", 6, {11.5, 16});
    sheet[2][3] = glyphIcon("accidentals.flatflat", 6, {9, 16});
    // A sharp and a flat struck through by a red diagonal with round caps.
    sheet[2][4] = [this](QPainter& p) {
        glyph(p, "accidentals.sharp", 5, {5, 13});
        glyph(p, "accidentals.flat", 5, {16, 15});
        p.setPen(QPen(iconRed, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 22), QPointF(23, 4));
    };
    // A bracket with an italic "3"; cell 5 of this row stays empty.
    sheet[2][6] = [](QPainter& p) {
        p.setPen(QPen(iconInk, 1.2));
        p.drawPolyline(QPolygonF({{4, 10}, {4, 6}, {24, 6}, {24, 10}}));
        centredText(p, "3", iconFont(14, true, true), 11, {14, 16});
    };
    // Cells 7, 8 and 9 show 0, 1 and 2 dots. Dot k sits at x 15.5 + 6k and is filled with the
    // preset iconInk brush under no pen. The zero-dot cell gets a small "0" instead.
    for (int dots = 0; dots <= 2; ++dots)
        sheet[2][std::size_t(7 + dots)] = [this, dots](QPainter& p) {
            glyph(p, "noteheads.s2", 6, {3, 15});
            for (int k = 0; k < dots; ++k) p.drawEllipse(QPointF(15.5 + 6 * k, 15), 1.8, 1.8);
            if (dots == 0) centredText(p, "0", iconFont(9, true), 7, {19, 7});
        };

    // Row 3: the score tools; row 4: bars; row 5: lyrics.
    sheet[3][0] = selectArrow;
    sheet[3][1] = eraser;
    // Two digits stacked at y 7.5 and 18.5, which are symmetric about the cell's middle row 13.
    sheet[3][2] = [](QPainter& p) {
        centredText(p, "4", iconFont(12, true), 9, {14, 7.5});
        centredText(p, "4", iconFont(12, true), 9, {14, 18.5});
    };
    sheet[3][3] = glyphIcon("clefs.G", 5, {7, 16});
    // With spacing 4 the lines lie at 5.5 to 21.5, and the three sharps are placed at different
    // heights on them.
    sheet[3][4] = [this](QPainter& p) {
        miniStaff(p, 5, 2, 26, 4);
        glyph(p, "accidentals.sharp", 4, {6, 5});
        glyph(p, "accidentals.sharp", 4, {12, 11});
        glyph(p, "accidentals.sharp", 4, {18, 3});
    };
    sheet[3][5] = [](QPainter& p) {
        p.fillRect(QRectF(7, 4, 3.5, 18), iconInk);
        p.fillRect(QRectF(12.5, 4, 1.4, 18), iconInk);
        p.drawEllipse(QPointF(18, 10), 1.8, 1.8);
        p.drawEllipse(QPointF(18, 16), 1.8, 1.8);
    };
    sheet[3][6] = [](QPainter& p) {
        p.setPen(QPen(iconInk, 1.6));
        p.drawPolyline(QPolygonF({{4, 22}, {4, 5}, {24, 5}}));
        centredText(p, "1.", iconFont(11, true), 8, {12, 12});
    };
    // Two small five-line staves joined by a stroked brace. The brush is cleared so that drawPath
    // only outlines the brace.
    sheet[3][7] = [](QPainter& p) {
        miniStaff(p, 4, 9, 26, 2.5);
        miniStaff(p, 16, 9, 26, 2.5);
        QPainterPath brace;
        brace.moveTo(7, 3);
        brace.cubicTo(3, 6, 7, 12, 3, 13.5);
        brace.cubicTo(7, 15, 3, 21, 7, 24);
        p.setPen(QPen(iconInk, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(brace);
    };
    sheet[4][2] = [](QPainter& p) {
        barLine(p, 9);
        p.fillRect(QRectF(14, 12, 10, 2.4), iconInk);
        p.fillRect(QRectF(17.8, 8, 2.4, 10), iconInk);
    };
    sheet[4][3] = [](QPainter& p) {
        barLine(p, 9);
        p.setPen(QPen(iconRed, 2.4));
        p.drawLine(QPointF(14, 8), QPointF(23, 17));
        p.drawLine(QPointF(23, 8), QPointF(14, 17));
    };
    sheet[4][4] = [](QPainter& p) { centredText(p, "#", iconFont(16, true), 13, {14, 13}); };
    sheet[5][2] = [](QPainter& p) { centredText(p, "La", iconFont(14, false, true), 10, {14, 13}); };

    // Row 6: the free shapes.
    sheet[6][0] = selectArrow;
    sheet[6][1] = eraser;
    sheet[6][2] = [](QPainter& p) { p.drawEllipse(QPointF(14, 13), 3.5, 3.5); };
    sheet[6][3] = [](QPainter& p) {
        p.setPen(QPen(iconInk, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(6, 7, 16, 12));
    };
    // The control point 2 * middle - ends makes the curve's midpoint land on middle, because a
    // quadratic's midpoint is (start + 2 * control + end) / 4. For up, ends 18 and middle 6 give
    // control -6 and a midpoint at y 6. The return curve's control moves 5 down, so its midpoint
    // is 2.5 lower. The crescent between the curves is filled with the preset iconInk brush.
    auto bow = [](bool up) {
        return [up](QPainter& p) {
            QPainterPath arc;
            const double ends = up ? 18 : 8;
            const double middle = up ? 6 : 20;
            arc.moveTo(4, ends);
            arc.quadTo(14, 2 * middle - ends, 24, ends);
            arc.quadTo(14, 2 * middle - ends + (up ? 5 : -5), 4, ends);
            p.setPen(QPen(iconInk, 0.8));
            p.drawPath(arc);
        };
    };
    sheet[6][4] = bow(true);
    sheet[6][5] = bow(false);
    sheet[6][6] = [](QPainter& p) {
        QFont serif("Liberation Serif");
        serif.setPixelSize(18);
        serif.setBold(true);
        centredText(p, "T", serif, 14, {14, 13});
    };
    // With opening true the point is at x 4 and the open ends at x 24; false mirrors this. Cell 7
    // gets the closing form and cell 8 the opening form.
    auto hairpin = [](bool opening) {
        return [opening](QPainter& p) {
            p.setPen(QPen(iconInk, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            const double closed = opening ? 4 : 24, open = opening ? 24 : 4;
            p.drawPolyline(QPolygonF({{open, 7}, {closed, 13}, {open, 19}}));
        };
    };
    sheet[6][7] = hairpin(false);
    sheet[6][8] = hairpin(true);
    return sheet;
}

// save and restore around each cell reset the clip, transform, pen and brush that the callbacks
// change. The clip keeps strokes that overhang a cell out of its neighbours.
void PalettePictures::drawItemSheet(PictureSet& set) const {
    QImage sheet = transparentCanvas(columns * cellWidth, rows * cellHeight);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto icons = itemIcons();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const CellPainter& icon = icons[std::size_t(r)][std::size_t(c)];
            if (!icon) continue;
            painter.save();
            painter.setClipRect(c * cellWidth, r * cellHeight, cellWidth, cellHeight);
            painter.translate(c * cellWidth, r * cellHeight);
            painter.setPen(Qt::NoPen);
            painter.setBrush(iconInk);
            icon(painter);
            painter.restore();
        }
    painter.end();
    addPaletteSplit(set, "picImages", "picImagesMask", sheet, true);
}

// Both marks are one cell in size. Only the hover mark is premultiplied; the selection is split as
// a plain picture.
void PalettePictures::drawMarks(PictureSet& set) const {
    // The hover mark is added over the icon: a bright rim and a faint glow.
    QImage hover = transparentCanvas(cellWidth, cellHeight);
    QPainter painter(&hover);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 170, 40), 1.6));
    painter.setBrush(QColor(255, 200, 90, 60));
    // The rim is inset by 1 pixel so the 1.6 pen stays inside the cell.
    painter.drawRoundedRect(QRectF(1, 1, cellWidth - 2, cellHeight - 2), 4, 4);
    painter.end();
    addPaletteSplit(set, "picMOver", "picMOverMask", hover, true);

    // The selection lies under the icon, blended normally.
    QImage selected = transparentCanvas(cellWidth, cellHeight);
    // The same QPainter is reused; end on the hover image must come before begin on this one.
    painter.begin(&selected);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient glow(0, 0, 0, cellHeight);
    glow.setColorAt(0, QColor(255, 236, 170, 230));
    glow.setColorAt(1, QColor(250, 196, 90, 230));
    painter.setPen(QPen(QColor(200, 130, 30), 1));
    painter.setBrush(glow);
    // The half-pixel inset puts the 1-pixel border on pixel centres along the cell's edge.
    painter.drawRoundedRect(QRectF(0.5, 0.5, cellWidth - 1, cellHeight - 1), 4, 4);
    painter.end();
    addPaletteSplit(set, "picMSelected", "picMSelectedMask", selected, false);
}

// Two tab pictures share one mask; the captions are written over them in
// light blue, so both are dark.
void PalettePictures::drawTabs(PictureSet& set) const {
    // The outline rises from the bottom-left corner to y 1, runs flat, and falls to the
    // bottom-right corner; the lambda below captures it by reference.
    QPainterPath shape;
    shape.moveTo(0, tabHeight);
    shape.cubicTo(6, tabHeight, 5, 1, 12, 1);
    shape.lineTo(tabWidth - 12, 1);
    shape.cubicTo(tabWidth - 5, 1, tabWidth - 6, tabHeight, tabWidth, tabHeight);
    shape.closeSubpath();
    auto tab = [&](QColor top, QColor bottom) {
        QImage image = transparentCanvas(tabWidth, tabHeight);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, 0, tabHeight);
        fill.setColorAt(0, top);
        fill.setColorAt(1, bottom);
        painter.fillPath(shape, fill);
        painter.end();
        return splitAlpha(image, true);
    };
    // Both tabs fill the same shape with opaque gradients, so their masks come out alike. Only one
    // mask is added, and the grey tab names it too.
    const ColourAndMask shown = tab(QColor(60, 80, 170), QColor(20, 30, 100));
    const ColourAndMask other = tab(QColor(100, 104, 116), QColor(56, 58, 66));
    set.add(Destination::Embedded, embeddedName("picTabje"), PictureKind::Premultiplied, shown.colour,
            embeddedName("picTabjeMask"));
    set.add(Destination::Embedded, embeddedName("picTabjeMask"), PictureKind::Mask, shown.mask);
    set.add(Destination::Embedded, embeddedName("picTabjeGrey"), PictureKind::Premultiplied, other.colour,
            embeddedName("picTabjeMask"));
}

// Cut or tiled to the text's size, with black text and a black border.
void PalettePictures::drawTooltip(PictureSet& set) const {
    // The blue byte falls by one per row, from 226 on row 0 to 207 on row 19.
    QImage tooltip(295, 20, QImage::Format_RGB32);
    for (int y = 0; y < tooltip.height(); ++y)
        for (int x = 0; x < tooltip.width(); ++x) tooltip.setPixel(x, y, qRgb(255, 253, 226 - y));
    set.add(Destination::Embedded, embeddedName("picTooltip"), PictureKind::Plain, tooltip);
}

} // namespace artwork
