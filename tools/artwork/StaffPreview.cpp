/*
 * Renders a grey-scale test page of two joined staves from a PictureSet's pictures, at a zoom from
 * page units to pixels. The constructor makes a white canvas, and render lays out clefs,
 * signatures, notes, rests, dots and bar lines by picture name. Each picture is resampled from its
 * blue byte and passed through blendInk, which only darkens, so overlapping marks add ink. Note
 * heads, stems and staff lines are computed rather than taken from pictures. A second render call
 * draws over the first result.
 */
#include "StaffPreview.h"

#include "StaffGeometry.h"

#include <cmath>
#include <stdexcept>

namespace artwork {
namespace {

constexpr double previewWidth = 4300;
constexpr double previewHeight = 2000;
constexpr double staffTop = 350;

// Floors, so 350 units at zoom 0.25 gives pixel 87.
int px(double units, double zoom) { return int(std::floor(units * zoom)); }

} // namespace

// At zoom 0.25 the canvas is 1075 by 500 pixels.
StaffPreview::StaffPreview(const PictureSet& set, double zoom)
    : set_(set), zoom_(zoom), canvas_(px(previewWidth, zoom), px(previewHeight, zoom), QImage::Format_RGB32) {
    canvas_.fill(Qt::white);
}

// Each target pixel averages four source pixels: at the top-left and at the
// centre of its footprint; a vertically tiled picture keeps one row.
QImage StaffPreview::resample(const QImage& source, bool vtiled) const {
    // sx and sy are 1 / zoom. At zoom 0.25, target x 3 samples source columns 12 and 14. Samples
    // past the source edge count as 0, meaning no ink, and >> 2 averages the four samples.
    const float w = float(source.width()) * float(zoom_);
    const float h = float(source.height()) * float(zoom_);
    const float sx = float(source.width()) / w;
    const float sy = float(source.height()) / h;
    QImage out(int(w), vtiled ? 1 : int(h), QImage::Format_RGB32);
    auto sample = [&](int x, int y) {
        return (x < source.width() && y < source.height()) ? qBlue(source.pixel(x, y)) : 0;
    };
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const int x0 = int(float(x) * sx), y0 = int(float(y) * sy);
            const int x1 = int((float(x) + 0.5f) * sx), y1 = int((float(y) + 0.5f) * sy);
            const int v = (sample(x0, y0) + sample(x1, y0) + sample(x0, y1) + sample(x1, y1)) >> 2;
            out.setPixel(x, y, qRgb(v, v, v));
        }
    return out;
}

// The mask's blue byte is the ink opacity and the canvas's red byte is its current grey. For
// example, under 255 and alpha 128 give 127. Pixels that fall outside the canvas are skipped, so
// pictures may overhang its edges.
void StaffPreview::blendInk(int x0, int y0, const QImage& mask) {
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            const int cx = x0 + x, cy = y0 + y;
            if (cx < 0 || cy < 0 || cx >= canvas_.width() || cy >= canvas_.height()) continue;
            const int alpha = qBlue(mask.pixel(x, y));
            const int under = qRed(canvas_.pixel(cx, cy));
            const int v = under * (255 - alpha) / 255;
            canvas_.setPixel(cx, cy, qRgb(v, v, v));
        }
}

// x and y place the picture's top-left corner in page units; an unknown name throws.
void StaffPreview::sign(const char* name, double x, double y) {
    const Picture* picture = set_.find(name);
    if (picture == nullptr) throw std::logic_error(std::string("no picture ") + name);
    blendInk(px(x, zoom_), px(y, zoom_), resample(picture->image, false));
}

void StaffPreview::signVTiled(const char* name, double x, double y, double height) {
    // The name must be in the set, because find's result is used without a check. The resampled
    // first row is repeated down height units.
    const QImage row = resample(set_.find(name)->image, true);
    QImage tiled(row.width(), px(height, zoom_), QImage::Format_RGB32);
    for (int r = 0; r < tiled.height(); ++r)
        for (int c = 0; c < tiled.width(); ++c) tiled.setPixel(c, r, row.pixel(c, 0));
    blendInk(px(x, zoom_), px(y, zoom_), tiled);
}

void StaffPreview::rectangle(double x, double y, double w, double h) {
    const int left = px(x, zoom_), top = px(y, zoom_);
    // The size comes from the difference of the floored ends, so adjacent rectangles meet without
    // gaps. Each side is at least 1 pixel, and the all-white mask means full ink.
    QImage ink(std::max(px(x + w, zoom_) - left, 1), std::max(px(y + h, zoom_) - top, 1), QImage::Format_RGB32);
    ink.fill(Qt::white);
    blendInk(left, top, ink);
}

void StaffPreview::staffLines(double top, double left, double right) {
    const int x0 = px(left, zoom_), x1 = px(right, zoom_);
    for (int r = 0; r < canvas_.height(); ++r) {
        int onLine = 0;
        for (int k = 0; k < 8; ++k) {
            const double t = ((r + k / 8.0) / zoom_ - top) / staff::lineSpacing;
            const double n = std::floor(t);
            if (n >= 0 && n <= 4 && t - n < 0.1) ++onLine;
        }
        if (onLine == 0) continue;
        QImage row(x1 - x0, 1, QImage::Format_RGB32);
        row.fill(QColor(onLine * 31, onLine * 31, onLine * 31));
        blendInk(x0, r, row);
    }
}

void StaffPreview::head(double x, double hy, bool open) {
    // The note head is computed, not drawn: a tilted ellipse with its
    // centre 50 units from the top-left corner.
    const float z = float(zoom_);
    // cos and sin take theta as radians.
    const double theta = -94.2 / 180.0;
    const float c = 50 * z;
    QImage ink(200, 200, QImage::Format_RGB32);
    ink.fill(Qt::black);
    int maxX = 0, maxY = 0;
    // The ellipse has semi-axes 50 × zoom and 25 × zoom around (c, c). An open head clears an
    // inner ellipse of 45 × zoom by 15 × zoom. Rows are scanned in order, so maxY ends as the last
    // row with ink, and maxX is the rightmost column.
    for (int y = 0; y < 200; ++y)
        for (int xx = 0; xx < 200; ++xx) {
            const double dx = float(xx) - c, dy = float(y) - c; // in single precision
            const double u = dx * std::cos(theta) + dy * std::sin(theta);
            const double v = -dx * std::sin(theta) + dy * std::cos(theta);
            if (std::pow(u / (50 * z), 2) + std::pow(v / (25 * z), 2) < 1) {
                ink.setPixel(xx, y, qRgb(255, 255, 255));
                maxX = std::max(maxX, xx);
                maxY = y;
            }
            if (open && std::pow(u / (45 * z), 2) + std::pow(v / (15 * z), 2) < 1) ink.setPixel(xx, y, qRgb(0, 0, 0));
        }
    // The crop keeps only the inked extent, so hy places the top of that extent.
    blendInk(px(x, zoom_), px(hy, zoom_), ink.copy(0, 0, maxX + 1, maxY + 1));
}

void StaffPreview::note(double x, double top, int position, bool open, int stemDirection, int flags) {
    // This is the head's top. Position 4 on a staff at 350 gives 350 + 140 - 46.5 = 443.5.
    const double hy = top + staff::step * position - 46.5;
    head(x, hy, open);
    // Negative direction puts the stem above the head at its right (x + 88). Positive puts it
    // below at its left (x + 5). Zero draws a head alone. Flags are stacked 50 units apart along
    // the stem.
    if (stemDirection < 0) {
        const double stemTop = hy + 32 - 210;
        rectangle(x + 88, stemTop, 8, 210);
        for (int k = 1; k <= flags; ++k) sign("Noot vlag.bmp", x + 88, stemTop + 50 * (k - 1));
    } else if (stemDirection > 0) {
        const double stemBottom = hy + 68 + 210;
        rectangle(x + 5, hy + 68, 8, 210);
        for (int k = 1; k <= flags; ++k) sign("Noot vlag up.bmp", x + 5, stemBottom - 210 - 50 * (k - 1));
    }
}

QImage StaffPreview::render() {
    const double upper = staffTop;
    const double lower = staffTop + staff::systemSpacing;
    const double x1 = 250;
    staffLines(upper, x1, previewWidth - 50);
    staffLines(lower, x1, previewWidth - 50);
    // One 8-unit line joins both staves; its height, systemSpacing + height, is 1190 units.
    rectangle(x1 - 8, upper, 8, staff::systemSpacing + staff::height);
    sign("accolade.bmp", x1 - 175, upper);

    double x = x1 + 20;
    sign("g-sleutel.bmp", x, upper - 60);
    sign("f-sleutel.bmp", x, lower);
    x += 230;
    // Two sharps: F and C, moved down two positions under the F clef.
    for (int j = 0; j < 2; ++j) {
        const int p = j == 0 ? 0 : 3;
        sign("Kruis.bmp", x + 80 * j, upper - 60 + staff::step * p);
        sign("Kruis.bmp", x + 80 * j, lower - 60 + staff::step * (p + 2));
    }
    x += 160 + 20;
    // The two digits are placed 140 units apart, which is two line spacings.
    for (double top : {upper, lower}) {
        sign("number3.bmp", x, top);
        sign("number4.bmp", x, top + 140);
    }
    x += 120;

    // Notes with accidentals in their column, flags both ways, a dot.
    struct Example {
        const char* accidental; // nullptr for none
        double offset; // how far the accidental's picture starts above the note
        int position;
        bool open;
        int stemDirection;
        int flags;
        double advance;
    };
    const Example notes[] = {{"Kruis.bmp", 60, 6, false, -1, 1, 300},
                             {"Mol.bmp", 100, 3, false, 1, 2, 300},
                             {"Herstellingsteken.bmp", 70, 5, true, -1, 0, 350},
                             {"DubbelKruis.bmp", 28, 7, false, -1, 3, 250},
                             {"DubbelMol.bmp", 100, 2, false, 1, 4, 250},
                             {nullptr, 0, 8, false, -1, 5, 200},
                             {nullptr, 0, -1, false, 1, 5, 250}};
    // The offset makes room for each accidental, which sits 100 units left of its note.
    x += 100;
    for (const Example& n : notes) {
        if (n.accidental != nullptr) sign(n.accidental, x - 100, upper - n.offset + staff::step * n.position);
        note(x, upper, n.position, n.open, n.stemDirection, n.flags);
        // Only open notes get a dot, placed to the right of the head, 25 units below its top.
        if (n.open) sign("Period.bmp", x + 83 + 50, upper + staff::step * n.position - 46.5 + 25);
        x += n.advance;
    }

    // Rests, with a dot after the quarter.
    const char* rests[] = {"Rust1_1.bmp",  "Rust1_2.bmp",  "Rust1_4.bmp",  "Rust1_8.bmp",
                           "Rust1_16.bmp", "Rust1_32.bmp", "Rust1_64.bmp", "Rust1_128.bmp"};
    // The eight rests go on the lower staff, 180 units apart. Comparing pointers with rests[2]
    // picks the third entry, and its dot is placed after the picture's width, since one picture
    // pixel is one page unit. A stemless open head follows the rests.
    double restX = x1 + 890;
    for (const char* rest : rests) {
        sign(rest, restX, lower);
        if (rest == rests[2]) sign("Period.bmp", restX + set_.find(rest)->image.width() + 20, lower + 90);
        restX += 180;
    }
    note(restX, lower, 2, true, 0, 0);
    restX += 200;

    // Bar lines and repeats over both staves.
    const double group = staff::systemSpacing + staff::height;
    rectangle(x - 8, upper, 8, group);
    // The tiled strip runs the full height of both staves, and the end pieces are placed on each
    // staff's top line.
    signVTiled("repeat links vtiling.bmp", x, upper, group);
    sign("repeat links.bmp", x, upper);
    sign("repeat links.bmp", x, lower);
    x += 185;
    sign("c-sleutel.bmp", x, upper);
    sign("Q-sleutel.bmp", x, lower - 60);
    x += 230;
    sign("4_4_ex.bmp", x, upper);
    sign("2_2_ex.bmp", x, lower);
    x += 140;
    note(x, upper, 4, false, -1, 0);
    x += 200;
    signVTiled("repeat rechts vtiling.bmp", x, upper, group);
    sign("repeat rechts.bmp", x, upper);
    sign("repeat rechts.bmp", x, lower);
    x += 185;
    rectangle(x - 8, upper, 8, group);
    signVTiled("repeat links ingekort vtiling.bmp", x, upper, group);
    sign("repeat links ingekort.bmp", x, upper);
    sign("repeat links ingekort.bmp", x, lower);
    x += 127;
    sign("Q_Q.bmp", x + 20, upper);
    sign("2_2.bmp", x + 20, lower);
    x += 140;
    note(x, upper, 4, false, -1, 0);
    x += 200;
    signVTiled("repeat rechts vtiling.bmp", x, upper, group);
    x += 185;
    rectangle(x - 8, upper, 8, group);
    return canvas_;
}

} // namespace artwork
