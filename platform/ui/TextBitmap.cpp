#include "platform/ui/TextBitmap.h"

#include "platform/lang/Numeric.h"
#include "platform/ui/QtApplication.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <limits>
#include <new>

namespace platform::ui {
namespace {

// 96 dots per inch in dots per metre, rounded as bitmap headers store it.
constexpr int kDotsPerMetre = 3780;

// Qt fills a large glyph drawn without antialiasing in a time that grows
// with the width of the image it lands on, for every glyph: a line of a
// thousand large letters drawn whole takes minutes. A part wider or taller
// than kLargestPiece is therefore drawn in tiles of kTileSize square, so
// that the time grows with the pixels and with the characters, never with
// their product. A tile holds the pixels of a drawing in one piece, but for
// a rare pixel at its edge; parts up to kLargestPiece, every text of a
// usual size among them, are drawn in one piece.
constexpr int kLargestPiece = 4096;
constexpr int kTileSize = 1024;

QFont fontOf(const TextStyle& style) {
    QFont font(QString::fromStdString(style.face));
    // The font height is a character height (the em), not a cell height.
    font.setPixelSize(std::max(1, fontPixelHeight(style.pointSize)));
    font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QImage blackImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) throw std::bad_alloc();
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    image.fill(Qt::black);
    return image;
}

// A line with its font, measured once for all the pieces drawn of it.
struct MeasuredLine {
    QString text;
    QFont font;
    int ascent = 0;
    TextExtent extent;
};

MeasuredLine measured(const std::string& text, const TextStyle& style) {
    ensureApplication();
    MeasuredLine line{QString::fromStdString(text), fontOf(style), 0, {}};
    // Measure on the same kind of device the text is drawn on, so that the
    // bitmap fits what is drawn exactly.
    QImage measuring = blackImage(1, 1);
    const QFontMetrics metrics(line.font, &measuring);
    line.ascent = metrics.ascent();
    line.extent = {metrics.horizontalAdvance(line.text), metrics.height()};
    return line;
}

std::vector<QRect> piecesOf(const QRect& part) {
    if (part.width() <= kLargestPiece && part.height() <= kLargestPiece) return {part};
    std::vector<QRect> tiles;
    for (int64_t top = part.top(); top <= part.bottom(); top += kTileSize)
        for (int64_t left = part.left(); left <= part.right(); left += kTileSize)
            tiles.push_back(QRect(int(left), int(top), int(std::min<int64_t>(kTileSize, part.right() + 1 - left)),
                                  int(std::min<int64_t>(kTileSize, part.bottom() + 1 - top))));
    return tiles;
}

// Draws one piece of the line on the image, which is made anew only when
// the piece's size differs from the last, and writes its ink into the
// part's ink. Antialiasing is off, but a glyph rasteriser may still hand
// back grey coverage for some fonts; anything at half intensity or more is
// ink.
void drawPiece(const MeasuredLine& line, const QRect& piece, const QRect& part, QImage& image,
               std::vector<uint8_t>& ink) {
    if (image.size() == piece.size())
        image.fill(Qt::black);
    else
        image = blackImage(piece.width(), piece.height());
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(line.font);
        painter.setPen(Qt::white);
        painter.drawText(-piece.left(), line.ascent - piece.top(), line.text);
    }
    for (int y = 0; y < piece.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint8_t* out = ink.data() + size_t(piece.top() - part.top() + y) * size_t(part.width()) +
            size_t(piece.left() - part.left());
        for (int x = 0; x < piece.width(); ++x) out[x] = qGray(row[x]) >= 128 ? 1 : 0;
    }
}

} // namespace

TextBitmap::TextBitmap(int32_t width, int32_t height, std::vector<uint8_t> ink)
    : width_(width), height_(height), ink_(std::move(ink)) {}

int32_t fontPixelHeight(int32_t pointSize) { return toLong(double(pointSize) * kTextDotsPerInch / 72.0); }

TextExtent measureTextBitmap(const std::string& text, const TextStyle& style) { return measured(text, style).extent; }

TextWindow partWithin(const TextExtent& extent, const TextWindow& window) {
    const int64_t left = std::max<int64_t>(window.left, 0), top = std::max<int64_t>(window.top, 0);
    const int64_t right = std::min<int64_t>(int64_t(window.left) + window.width, extent.width);
    const int64_t bottom = std::min<int64_t>(int64_t(window.top) + window.height, extent.height);
    return {int32_t(left), int32_t(top), int32_t(std::max<int64_t>(right - left, 0)),
            int32_t(std::max<int64_t>(bottom - top, 0))};
}

TextBitmap renderTextBitmap(const std::string& text, const TextStyle& style) {
    constexpr int32_t kAll = std::numeric_limits<int32_t>::max();
    return renderTextBitmap(text, style, {0, 0, kAll, kAll});
}

TextBitmap renderTextBitmap(const std::string& text, const TextStyle& style, const TextWindow& window) {
    const MeasuredLine line = measured(text, style);
    const TextWindow cut = partWithin(line.extent, window);
    const QRect part(cut.left, cut.top, cut.width, cut.height);
    if (part.isEmpty()) return TextBitmap(part.width(), part.height(), {});
    std::vector<uint8_t> ink(size_t(part.width()) * size_t(part.height()));
    QImage image;
    for (const QRect& piece : piecesOf(part)) drawPiece(line, piece, part, image, ink);
    return TextBitmap(part.width(), part.height(), std::move(ink));
}

} // namespace platform::ui
