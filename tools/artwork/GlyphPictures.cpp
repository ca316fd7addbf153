#include "GlyphPictures.h"

#include "StaffGeometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace artwork {
namespace {

// Thickening of every glyph outline: the resampler reads the source on a
// 5-unit grid at zoom 0.1 and a 10-unit grid at zoom 0.05, so no stroke may
// be thinner than about 10 units.
constexpr double glyphEmbolden = 2.5;

// Accidentals sit in a 100-unit column left of the note head and key
// signatures place them 80 units apart: the ink ends a little before the
// head, and the picture stays below the column width.
constexpr int accidentalWidth = 90;
constexpr double accidentalInkRight = 84;

// Clefs get a small gap after the line start or the preceding bar line, and
// must end well before the 230 units the layout advances past them.
constexpr double clefInkLeft = 20;

constexpr int timeSignatureWidth = 100;

// A whole-bar rest is centred by taking 40 off the middle of the bar.
constexpr int wholeRestWidth = 80;

const char* const digitGlyphs[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// Pieces of a sign overlap; with the winding rule their overlap stays inked.
QPainterPath rect(double x, double y, double w, double h) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRect(x, y, w, h);
    return path;
}

QPainterPath circle(double cx, double cy, double r) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addEllipse(QPointF(cx, cy), r, r);
    return path;
}

} // namespace

GlyphPictures::GlyphPictures(const MusicFont& music, const MusicFont& braces)
    : music_(music), braces_(braces), ink_(glyphEmbolden),
      // The font's em is one staff height: four spaces.
      scale_(staff::lineSpacing / (music.unitsPerEm() / 4.0)) {}

void GlyphPictures::drawAll(PictureSet& set) const {
    drawFlags(set);
    drawAccidentals(set);
    drawClefs(set);
    drawRests(set);
    drawDot(set);
    drawTimeSignatures(set);
    drawBarSigns(set);
    drawRepeats(set);
    drawBrace(set);
    drawShapes(set);
    drawDocumentIcon(set);
}

QPainterPath GlyphPictures::music(const char* glyphName, double fx, double fy) const {
    return scaled(music_.glyph(glyphName), scale_ * fx, scale_ * fy);
}

// The largest factor (at most 1) by which the glyph may be scaled about its
// origin, put at originRow, so that its ink stays between the two rows.
double GlyphPictures::fitFactor(const QPainterPath& path, double originRow, double top, double bottom) const {
    const QRectF box = path.boundingRect();
    const double room = ink_.embolden() + 1;
    double factor = 1;
    if (box.top() < 0) factor = std::min(factor, (originRow - top - room) / -box.top());
    if (box.bottom() > 0) factor = std::min(factor, (bottom - originRow - room) / box.bottom());
    return factor;
}

void GlyphPictures::addMask(PictureSet& set, const QString& name, int width, int height,
                            const QPainterPath& ink) const {
    QImage image = InkPainter::blank(width, height);
    ink_.fill(image, ink);
    set.add(Destination::Images1, name, PictureKind::Mask, image);
}

int GlyphPictures::tightWidth(const QPainterPath& ink, double margin) const {
    return int(std::ceil(ink_.inkBounds(ink).right() + margin));
}

int GlyphPictures::tightHeight(const QPainterPath& ink) const {
    return int(std::ceil(ink_.inkBounds(ink).bottom() + 1));
}

void GlyphPictures::drawFlags(PictureSet& set) const {
    // Flags repeat 50 units apart for every further beam, so they are kept a
    // little shorter than an engraver's single flag. Each carries a piece of
    // the 8-unit stem so that it joins the stem whatever the zoom.
    const double flagFactor = 0.8;
    QPainterPath up = ink_.withInkLeftAt(music("flags.u3", 1, flagFactor), 0);
    const int upHeight = tightHeight(up);
    up = up.united(rect(0, 0, staff::barLineWidth, upHeight / 2.0));
    addMask(set, "Noot vlag.bmp", tightWidth(up, 2), upHeight, up);

    // The flag of a down stem is drawn 210 units above the stem's end, with
    // that end at its bottom-left corner.
    const int downHeight = 210;
    QPainterPath down = translated(ink_.withInkLeftAt(music("flags.d3", 1, flagFactor), 0), 0, downHeight);
    down = down.united(rect(0, downHeight / 2.0, staff::barLineWidth, downHeight / 2.0));
    addMask(set, "Noot vlag up.bmp", tightWidth(down, 2), downHeight, down);
}

QPainterPath GlyphPictures::accidental(const char* glyphName, double originRow, double widen) const {
    const QPainterPath natural = music(glyphName);
    // The layout leaves less room above the anchor than an engraver's
    // accidental needs, so accidentals are lowered in height; the tall ones
    // keep a little more of their width to stay legible.
    const double fy = fitFactor(natural, originRow, 0, std::numeric_limits<double>::infinity());
    const double widthRoom = (accidentalInkRight - 2 - 2 * ink_.embolden()) / natural.boundingRect().width();
    const double fx = std::min({1.0, fy * widen, widthRoom});
    const QPainterPath path = translated(scaled(natural, fx, fy), 0, originRow);
    return translated(path, accidentalInkRight - ink_.inkBounds(path).right(), 0);
}

void GlyphPictures::drawAccidentals(PictureSet& set) const {
    struct Accidental {
        const char* file;
        const char* glyph;
        double anchor; // rows from the picture's top to the note's staff position
        double widen; // how much wider than its lowered height allows
    };
    const Accidental accidentals[] = {
        {"Kruis.bmp", "accidentals.sharp", 60, 1.25},         {"Herstellingsteken.bmp", "accidentals.natural", 70, 1.1},
        {"Mol.bmp", "accidentals.flat", 100, 1.25},           {"DubbelKruis.bmp", "accidentals.doublesharp", 28, 1.0},
        {"DubbelMol.bmp", "accidentals.flatflat", 100, 1.25},
    };
    for (const Accidental& a : accidentals) {
        const QPainterPath path = accidental(a.glyph, a.anchor + staff::lineThickness / 2, a.widen);
        addMask(set, a.file, accidentalWidth, tightHeight(path), path);
    }

    // The key-signature tool's preview: a sharp and a flat on the staff.
    QPainterPath keySig = accidental("accidentals.sharp", staff::positionCentre(3), 1.25);
    keySig.addPath(translated(accidental("accidentals.flat", staff::positionCentre(4), 1.25), 80, 0));
    addMask(set, "KeySig.bmp", 2 * accidentalWidth, staff::pictureHeight, keySig);
}

QPainterPath GlyphPictures::clef(const char* glyphName, double originRow, double top, double bottom,
                                 double narrow) const {
    const QPainterPath natural = music(glyphName);
    const double f = fitFactor(natural, originRow, top, bottom);
    return ink_.withInkLeftAt(translated(scaled(natural, f * narrow, f), 0, originRow), clefInkLeft);
}

QPainterPath GlyphPictures::questionMark(double top) const {
    QFont font("Liberation Sans");
    font.setBold(true);
    font.setPixelSize(400);
    return translated(InkPainter::textPath("?", font, 124), 0, top);
}

void GlyphPictures::drawClefs(PictureSet& set) const {
    // The G and undetermined clefs are placed 60 units above the top line.
    const double gTop = 60;
    const double below = std::numeric_limits<double>::infinity();
    const QPainterPath g = clef("clefs.G", gTop + staff::lineCentre(3), 0, below, 1);
    addMask(set, "g-sleutel.bmp", tightWidth(g, 10), tightHeight(g), g);

    const QPainterPath f = clef("clefs.F", staff::lineCentre(1), 0, below, 1);
    addMask(set, "f-sleutel.bmp", tightWidth(f, 10), tightHeight(f), f);

    // The C clef spans the whole staff; narrowed a little, it leaves room
    // before the next sign.
    const QPainterPath c = clef("clefs.C", staff::lineCentre(2), 0, staff::pictureHeight, 0.85);
    addMask(set, "c-sleutel.bmp", tightWidth(c, 10), staff::pictureHeight, c);

    // The undetermined clef: a large question mark over the staff.
    QFont font("Liberation Sans");
    font.setBold(true);
    font.setPixelSize(400);
    const QPainterPath q =
        ink_.withInkLeftAt(translated(InkPainter::textPath("?", font, 210), 0, gTop + 35), clefInkLeft + 10);
    addMask(set, "Q-sleutel.bmp", tightWidth(q, 10), staff::pictureHeight + int(gTop), q);
}

void GlyphPictures::drawRests(PictureSet& set) const {
    struct Rest {
        const char* file;
        const char* glyph;
        double originRow;
    };
    // Rests are placed at the top line, so their height on the staff lives
    // in the picture. The whole rest hangs from line 1, the half rest sits on
    // the middle line, the others centre on the staff as engravers place
    // them; the 128th rest moves down a space so that it stays below the top.
    const double middle = staff::lineCentre(2);
    const Rest rests[] = {
        {"Rust1_1.bmp", "rests.0", staff::lineCentre(1)},
        {"Rust1_2.bmp", "rests.1", middle},
        {"Rust1_4.bmp", "rests.2", middle},
        {"Rust1_8.bmp", "rests.3", middle},
        {"Rust1_16.bmp", "rests.4", middle},
        {"Rust1_32.bmp", "rests.5", middle},
        {"Rust1_64.bmp", "rests.6", middle},
        {"Rust1_128.bmp", "rests.7", middle + staff::lineSpacing},
    };
    for (const Rest& r : rests) {
        QPainterPath natural = music(r.glyph);
        const bool barWide = QString(r.glyph) == "rests.0" || QString(r.glyph) == "rests.1";
        if (barWide) {
            const double fx = (wholeRestWidth - 4 - 2 * ink_.embolden()) / natural.boundingRect().width();
            const QPainterPath path =
                ink_.withInkCentredAt(translated(scaled(natural, fx, 1), 0, r.originRow), wholeRestWidth / 2.0);
            addMask(set, r.file, wholeRestWidth, tightHeight(path), path);
        } else {
            // The rest's width places its dots and its lyric, so it is cropped
            // close to the ink.
            const QPainterPath path = ink_.withInkLeftAt(translated(natural, 0, r.originRow), 3);
            addMask(set, r.file, tightWidth(path, 3), tightHeight(path), path);
        }
    }
}

void GlyphPictures::drawDot(PictureSet& set) const {
    // Dots follow a note 50 units apart, their top 25 above the head's centre.
    const QPainterPath dot = circle(18, 25, 12);
    addMask(set, "Period.bmp", 36, 50, dot);
}

QPainterPath GlyphPictures::digit(int d, double baselineRow) const {
    return timeSignatureSymbol(digitGlyphs[d], baselineRow);
}

// Time-signature pictures keep a little room at both sides and above, so
// that the widest digits stay whole.
QPainterPath GlyphPictures::timeSignatureSymbol(const char* glyphName, double originRow) const {
    const QPainterPath natural = music(glyphName);
    const double room = timeSignatureWidth - 8 - 2 * ink_.embolden();
    const double fx = std::min(0.85, room / natural.boundingRect().width());
    const double fy = fitFactor(natural, originRow, 0, staff::pictureHeight);
    return ink_.withInkCentredAt(translated(scaled(natural, fx, fy), 0, originRow), timeSignatureWidth / 2.0);
}

void GlyphPictures::drawTimeSignatures(PictureSet& set) const {
    // A digit fills the two spaces from its top to the middle line (upper
    // number) or from the middle to the bottom line (lower number).
    const double digitBaseline = staff::lineCentre(2);
    for (int d = 0; d <= 9; ++d) {
        const QPainterPath path = digit(d, digitBaseline);
        addMask(set, QString("number%1.bmp").arg(d), timeSignatureWidth, int(digitBaseline + 4), path);
    }

    QPainterPath twoTwo = digit(2, digitBaseline);
    twoTwo.addPath(digit(2, staff::lineCentre(4)));
    addMask(set, "2_2.bmp", timeSignatureWidth, staff::pictureHeight, twoTwo);

    QPainterPath unknown = ink_.withInkCentredAt(questionMark(8), timeSignatureWidth / 2.0);
    unknown.addPath(ink_.withInkCentredAt(questionMark(148), timeSignatureWidth / 2.0));
    addMask(set, "Q_Q.bmp", timeSignatureWidth, staff::pictureHeight, unknown);

    const char* const symbols[][2] = {{"4_4_ex.bmp", "timesig.C44"}, {"2_2_ex.bmp", "timesig.C22"}};
    for (const auto& symbol : symbols)
        addMask(set, symbol[0], timeSignatureWidth, staff::pictureHeight,
                timeSignatureSymbol(symbol[1], staff::lineCentre(2)));
}

void GlyphPictures::drawBarSigns(PictureSet& set) const {
    // The insert and delete previews are centred on a bar line, 55 units
    // either side of it.
    const double centre = 55;
    const double mid = staff::lineCentre(2);
    QPainterPath insert = rect(centre - staff::barLineWidth / 2, 0, staff::barLineWidth, staff::pictureHeight);
    insert.addPath(rect(centre - 42, mid - 9, 84, 18));
    insert.addPath(rect(centre - 9, mid - 42, 18, 84));
    addMask(set, "insert measure.bmp", 110, staff::pictureHeight, insert.simplified());

    QPainterPath cross;
    cross.addPath(rect(-42, -9, 84, 18));
    cross.addPath(rect(-9, -42, 18, 84));
    QTransform turn;
    turn.translate(centre, mid);
    turn.rotate(45);
    QPainterPath remove = rect(centre - staff::barLineWidth / 2, 0, staff::barLineWidth, staff::pictureHeight);
    remove.addPath(turn.map(cross));
    addMask(set, "delete measure.bmp", 110, staff::pictureHeight, remove.simplified());
}

void GlyphPictures::drawRepeats(PictureSet& set) const {
    // Lines run down the whole staff group, so they are separate pictures
    // whose rows are all alike; the dots belong to one staff and sit in the
    // second and third spaces.
    const double upperDot = staff::positionCentre(3);
    const double lowerDot = staff::positionCentre(5);
    const double dotRadius = 11;
    const double thick = 25;
    const double thin = staff::barLineWidth;
    const int tileRows = 64; // enough for a single-row resample down to zoom 0.01

    auto dots = [&](double x) {
        QPainterPath path = circle(x, upperDot, dotRadius);
        path.addPath(circle(x, lowerDot, dotRadius));
        return path;
    };
    auto lines = [&](std::initializer_list<std::pair<double, double>> spans, int width, const QString& name) {
        // Tiled pictures are drawn without thickening or antialiasing at
        // their top and bottom, so every row is the same.
        QImage image = InkPainter::blank(width, tileRows);
        QPainter painter(&image);
        for (const auto& [left, right] : spans) painter.fillRect(QRectF(left, 0, right - left, tileRows), Qt::white);
        painter.end();
        set.add(Destination::Images1, name, PictureKind::Mask, image);
    };

    // Left repeat: thick and thin line, then the dots; 185 units in all.
    lines({{0, thick}, {thick + 15, thick + 15 + thin}}, 185, "repeat links vtiling.bmp");
    addMask(set, "repeat links.bmp", 185, staff::pictureHeight, dots(72));

    // Right repeat: dots, thin and thick line, ending where the ordinary bar
    // line that follows it ends (185). On its own the line picture is also
    // the final bar line.
    lines({{136, 136 + thin}, {160, 185}}, 185, "repeat rechts vtiling.bmp");
    addMask(set, "repeat rechts.bmp", 185, staff::pictureHeight, dots(113));

    // Short left repeat, right after a right repeat whose thick line it shares.
    lines({{14, 14 + thin}}, 127, "repeat links ingekort vtiling.bmp");
    addMask(set, "repeat links ingekort.bmp", 127, staff::pictureHeight, dots(50));

    // The repeat cursor: a double repeat sign.
    QPainterPath cursor = rect(80, 0, thick, staff::pictureHeight);
    cursor.addPath(dots(50));
    cursor.addPath(dots(135));
    addMask(set, "repeat cursor.bmp", 185, staff::pictureHeight, cursor);
}

void GlyphPictures::drawBrace(PictureSet& set) const {
    // The brace joins two staves: from the top line of the upper to the
    // bottom line of the lower staff, ending before the line that joins them.
    const int height = int(staff::systemSpacing + staff::height + staff::lineThickness);
    const double margin = ink_.embolden() + 2;
    const double target = height - 2 * margin;
    QString best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 1000; ++i) {
        const QString name = QString("brace%1").arg(i);
        if (!braces_.hasGlyph(name)) continue;
        const double distance = std::abs(braces_.glyph(name).boundingRect().height() * scale_ - target);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = name;
        }
    }
    QPainterPath brace = braces_.glyph(best);
    const QRectF box = brace.boundingRect();
    const double f = target / box.height();
    brace = scaled(translated(brace, -box.left(), -box.top()), f, f);
    brace = translated(brace, 150 - ink_.embolden() - brace.boundingRect().right(), margin);
    addMask(set, "accolade.bmp", 175, height, brace);
}

void GlyphPictures::drawShapes(PictureSet& set) const {
    // Slurs and hairpins are stretched to whatever box the user gives them,
    // so they are drawn at the shape's default size with firm strokes.
    const int w = 300;
    const int h = 200;
    QPainterPath bowUp;
    bowUp.moveTo(12, 178);
    bowUp.cubicTo(60, 15, 240, 15, 288, 178);
    bowUp.cubicTo(235, 48, 65, 48, 12, 178);
    QImage up = InkPainter::blank(w, h);
    ink_.fill(up, bowUp);
    set.add(Destination::Images1, "Boog.bmp", PictureKind::Mask, up);
    set.add(Destination::Images1, "Boog2.bmp", PictureKind::Mask, up.mirrored(false, true));

    QPainterPath hairpin;
    hairpin.moveTo(290, 20);
    hairpin.lineTo(12, 100);
    hairpin.lineTo(290, 180);
    QImage crescendo = InkPainter::blank(w, h);
    QPainter painter(&crescendo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(hairpin);
    painter.end();
    set.add(Destination::Images1, "Crescendo.bmp", PictureKind::Mask, crescendo);
    set.add(Destination::Images1, "Decrescendo.bmp", PictureKind::Mask, crescendo.mirrored(true, false));

    // The playback cursor is tiled unscaled over the playing chord: an even
    // veil that lets the notes show through.
    set.add(Destination::Images1, "PlaybackCursor.bmp", PictureKind::Mask,
            InkPainter::blank(32, 32, QColor(0x70, 0x70, 0x70)));
}

void GlyphPictures::drawDocumentIcon(PictureSet& set) const {
    std::vector<QImage> sizes;
    for (int size : {16, 32, 48, 64}) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 64.0, size / 64.0);
        QPainterPath page;
        page.moveTo(10, 2);
        page.lineTo(42, 2);
        page.lineTo(56, 16);
        page.lineTo(56, 62);
        page.lineTo(10, 62);
        page.closeSubpath();
        painter.setPen(QPen(QColor(40, 60, 110), size <= 16 ? 4 : 2));
        painter.setBrush(QColor(250, 250, 244));
        painter.drawPath(page);
        painter.setBrush(QColor(200, 210, 230));
        painter.drawPolygon(QPolygonF({QPointF(42, 2), QPointF(42, 16), QPointF(56, 16)}));
        // An eighth note on the page.
        const double s = 13.0 / (music_.unitsPerEm() / 4.0);
        QPainterPath note = scaled(music_.glyph("noteheads.s2"), s, s);
        note = translated(note, 17, 48);
        const double stemX = note.boundingRect().right() - 2.5;
        const QColor noteInk(20, 20, 30);
        painter.fillPath(note, noteInk);
        painter.fillRect(QRectF(stemX, 16, 2.5, 32), noteInk);
        painter.fillPath(translated(scaled(music_.glyph("flags.u3"), s * 0.9, s * 0.7), stemX + 1.25, 16), noteInk);
        painter.end();
        sizes.push_back(image);
    }
    set.addIcon(Destination::Images1, "doc.ico", sizes);
}

} // namespace artwork
