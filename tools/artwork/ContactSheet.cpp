/*
 * Draws one review sheet of a PictureSet. layOut walks the pictures destination by destination,
 * turns each into a thumbnail and hands it to SheetLayout, then adds StaffPreview renders at four
 * zooms. SheetLayout places tiles left to right and wraps them into rows, and its cursor (x_, y_,
 * rowHeight_) is the only state carried between calls, so tiles appear in call order. contactSheet
 * paints on a 20000-pixel-tall scratch image and crops it to the height the layout reports.
 */
#include "ContactSheet.h"

#include "StaffPreview.h"

#include <QPainter>

#include <algorithm>

namespace artwork {
namespace {

// A tile that would reach past this width less the gap starts a new row.
constexpr int sheetWidth = 2200;
constexpr int gap = 16;
// Room under each image for its label, counted into the row height.
constexpr int labelHeight = 30;

QString sectionTitle(Destination destination) {
    switch (destination) {
    case Destination::Images1: return "images1: glyph masks (shown as black ink) and document pictures";
    case Destination::Images2: return "images2: splash, about and tooltip pictures";
    case Destination::Embedded: return "embedded in the libraries and the program";
    }
    // Reached only for a value outside the three cases.
    return {};
}

// A premultiplied picture shown as the additive mode shows it: over a light
// background darkened by its mask.
QImage composited(const Picture& picture, const PictureSet& set) {
    const Picture* mask = set.find(picture.maskName);
    QImage out = picture.image;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            // The mask's blue channel serves as alpha; with no mask the picture counts as opaque,
            // so no background shows through.
            const int alpha = mask != nullptr ? qBlue(mask->image.pixel(x, y)) : 255;
            const QRgb src = picture.image.pixel(x, y);
            // The light background scaled by what the mask leaves uncovered: alpha 0 gives 226,
            // alpha 128 gives 226*128/256 = 113, and alpha 255 gives 0.
            const int under = 226 * (256 - alpha) / 256;
            out.setPixel(x, y, qRgb(qRed(src) + under, qGreen(src) + under, qBlue(src) + under));
        }
    return out;
}

// Glyph masks are shown as ink on paper, which is how a reader judges
// notation; small pictures are enlarged.
QImage thumbnail(const Picture& picture, const PictureSet& set) {
    // Only masks bound for Images1 count as glyphs; other masks are shown as they are.
    const bool glyph = picture.kind == PictureKind::Mask && picture.destination == Destination::Images1;
    QImage image = picture.kind == PictureKind::Premultiplied ? composited(picture, set) : picture.image;
    if (glyph) {
        // Inverting turns the mask's light pixels dark, so a glyph reads as ink on a light ground.
        image.invertPixels();
        // Glyphs over 150 pixels are halved; other pictures up to 100 pixels are tripled and up to
        // 300 doubled, so 80 by 40 becomes 240 by 120.
        if (std::max(image.width(), image.height()) > 150)
            image = image.scaled(image.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    } else if (std::max(image.width(), image.height()) <= 100) {
        image = image.scaled(image.size() * 3);
    } else if (std::max(image.width(), image.height()) <= 300) {
        image = image.scaled(image.size() * 2);
    }
    // This cap applies after any enlargement.
    if (image.height() > 600) image = image.scaledToHeight(600, Qt::SmoothTransformation);
    return image;
}

class SheetLayout {
public:
    // Only a reference is kept, so the painter must outlive the layout.
    explicit SheetLayout(QPainter& painter) : painter_(painter) {}

    void title(const QString& text) {
        // A title always starts on a fresh row and takes a 40-pixel band of its own.
        newRow();
        painter_.setFont(QFont("Liberation Sans", 16, QFont::Bold));
        painter_.drawText(gap, y_ + 24, text);
        y_ += 40;
    }

    void tile(const QImage& image, const QString& label) {
        QFont font("Liberation Sans");
        font.setPixelSize(12);
        const int labelWidth = QFontMetrics(font).horizontalAdvance(label);
        const int width = std::max(image.width(), labelWidth);
        // A tile wider than the sheet still goes on its fresh row, since nothing checks it twice.
        if (x_ + width > sheetWidth - gap) newRow();
        // A 2-pixel frame around the image, not around the label.
        painter_.fillRect(x_ - 2, y_ - 2, image.width() + 4, image.height() + 4, QColor(120, 140, 200));
        painter_.drawImage(x_, y_, image);
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        painter_.drawText(x_, y_ + image.height() + 18, label);
        // Advancing by the wider of image and label keeps a long label clear of the next tile.
        x_ += width + gap;
        rowHeight_ = std::max(rowHeight_, image.height() + labelHeight);
    }

    void newRow() {
        // The gap is added only after a row that held tiles, so newRow called twice in a row adds
        // nothing the second time.
        y_ += rowHeight_ + (rowHeight_ > 0 ? gap : 0);
        x_ = gap;
        rowHeight_ = 0;
    }

    // The bottom of the last row plus a margin; contactSheet crops the sheet here.
    int bottom() const { return y_ + rowHeight_ + gap; }

private:
    QPainter& painter_;
    int x_ = gap;
    int y_ = gap;
    int rowHeight_ = 0;
};

void layOut(QPainter& painter, SheetLayout& layout, const PictureSet& set) {
    for (Destination destination : {Destination::Images1, Destination::Images2, Destination::Embedded}) {
        layout.title(sectionTitle(destination));
        for (const Picture& picture : set.pictures())
            if (picture.destination == destination)
                layout.tile(
                    thumbnail(picture, set),
                    QString("%1 %2x%3").arg(picture.name).arg(picture.image.width()).arg(picture.image.height()));
    }
    layout.title("The glyphs placed as the engraving places them, with its resampling (zooms 0.5, 0.25, 0.1 and 0.05, "
                 "the small ones enlarged)");
    // Each zoom is paired with an enlargement, so the previews come out at similar scales: 0.5,
    // 0.5, 0.4 and 0.4.
    const std::pair<double, int> zooms[] = {{0.5, 1}, {0.25, 2}, {0.1, 4}, {0.05, 8}};
    for (const auto& [zoom, enlarge] : zooms) {
        // Each preview gets its own row.
        layout.newRow();
        const QImage preview = StaffPreview(set, zoom).render();
        layout.tile(preview.scaled(preview.size() * enlarge), QString("zoom %1").arg(zoom));
    }
    (void)painter;
}

} // namespace

QImage contactSheet(const PictureSet& set) {
    // Lay out once on a tall scratch sheet, then keep the used part.
    QImage sheet(sheetWidth, 20000, QImage::Format_RGB32);
    sheet.fill(QColor(236, 236, 230));
    QPainter painter(&sheet);
    SheetLayout layout(painter);
    layOut(painter, layout, set);
    // Ending the painter before the copy makes sure all drawing has reached the image.
    painter.end();
    // The min keeps the crop inside the scratch sheet if the layout runs past it.
    return sheet.copy(0, 0, sheetWidth, std::min(layout.bottom(), sheet.height()));
}

} // namespace artwork
