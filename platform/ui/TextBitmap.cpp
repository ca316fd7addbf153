#include "platform/ui/TextBitmap.h"

#include "platform/lang/Numeric.h"
#include "platform/ui/QtApplication.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace platform::ui {
namespace {

// 96 dots per inch in dots per metre, rounded as bitmap headers store it.
constexpr int kDotsPerMetre = 3780;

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
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    image.fill(Qt::black);
    return image;
}

// Antialiasing is off, but a glyph rasteriser may still hand back grey
// coverage for some fonts; anything at half intensity or more is ink.
std::vector<uint8_t> inkOf(const QImage& image) {
    std::vector<uint8_t> ink(size_t(image.width()) * size_t(image.height()));
    size_t i = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) ink[i++] = qGray(line[x]) >= 128 ? 1 : 0;
    }
    return ink;
}

} // namespace

TextBitmap::TextBitmap(int32_t width, int32_t height, std::vector<uint8_t> ink)
    : width_(width), height_(height), ink_(std::move(ink)) {}

int32_t fontPixelHeight(int32_t pointSize) { return toLong(double(pointSize) * kTextDotsPerInch / 72.0); }

TextBitmap renderTextBitmap(const std::string& text, const TextStyle& style) {
    ensureApplication();
    const QString line = QString::fromStdString(text);
    const QFont font = fontOf(style);
    // Measure on the same kind of device the text is drawn on, so that the
    // bitmap fits what is drawn exactly.
    QImage measuring = blackImage(1, 1);
    const QFontMetrics metrics(font, &measuring);
    const int width = metrics.horizontalAdvance(line);
    const int height = metrics.height();
    if (width <= 0 || height <= 0) return TextBitmap(std::max(width, 0), std::max(height, 0), {});

    QImage image = blackImage(width, height);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(0, metrics.ascent(), line);
    }
    return TextBitmap(width, height, inkOf(image));
}

} // namespace platform::ui
