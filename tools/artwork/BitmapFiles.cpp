/*
 * Writes Windows BMP and ICO files by hand into a QByteArray. putU16 and putU32 append
 * little-endian fields, putInfoHeader writes the 40-byte info header that both formats share, and
 * the encoders append pixel rows from the bottom up after it. encodeIco builds every entry with
 * iconEntry first, so each entry's size is known before the directory that points at it is
 * written. writeFile puts the finished bytes on disk.
 */
#include "BitmapFiles.h"

#include <QFile>

#include <cstdint>
#include <stdexcept>

namespace artwork {
namespace {

// Low byte first, then high byte, as both formats store their fields.
void putU16(QByteArray& out, std::uint16_t v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

// Least significant byte first; 54 becomes the bytes 36 00 00 00.
void putU32(QByteArray& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.append(char((v >> shift) & 0xFF));
}

// BITMAPINFOHEADER; an icon entry states twice the height (image plus mask).
void putInfoHeader(QByteArray& out, int width, int height, int bitCount, std::uint32_t imageSize) {
    // The header's own size: its eleven fields add up to 4+4+4+2+2+4+4+4+4+4+4 = 40 bytes.
    putU32(out, 40);
    putU32(out, std::uint32_t(width));
    putU32(out, std::uint32_t(height));
    // One colour plane.
    putU16(out, 1);
    putU16(out, std::uint16_t(bitCount));
    putU32(out, 0); // no compression
    putU32(out, imageSize);
    putU32(out, 3780); // 96 dpi in pixels per metre
    putU32(out, 3780);
    // Palette colour counts of zero, since no palette follows.
    putU32(out, 0);
    putU32(out, 0);
}

QByteArray iconEntry(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // Mask rows hold one bit per pixel, padded to a multiple of four bytes: width 48 gives
    // (48+31)/32*4 = 8 bytes, and width 16 gives 4.
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray out;
    // The image size counts the four-byte colour pixels and the mask: 16 by 16 gives 1024 + 64 =
    // 1088.
    putInfoHeader(out, w, 2 * h, 32, std::uint32_t(w * h * 4 + maskStride * h));
    // Rows go bottom to top, each pixel as blue, green, red, alpha; ARGB32 keeps the colour
    // unpremultiplied.
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(line[x])));
            out.append(char(qGreen(line[x])));
            out.append(char(qRed(line[x])));
            out.append(char(qAlpha(line[x])));
        }
    }
    // The AND mask marks fully transparent pixels for readers that ignore alpha.
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(line[x]) == 0) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

} // namespace

QByteArray encodeBmp24(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    // 24-bit rows are padded to four bytes: width 5 needs 15 bytes and gets 16.
    const int stride = (w * 3 + 3) & ~3;
    const std::uint32_t imageSize = std::uint32_t(stride * h);
    QByteArray out;
    out.append("BM");
    // File size: the 14-byte file header, the 40-byte info header and the pixels; the word after
    // the reserved zero is where the pixels begin.
    putU32(out, 14 + 40 + imageSize);
    putU32(out, 0);
    putU32(out, 14 + 40);
    putInfoHeader(out, w, h, 24, imageSize);
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // The row starts zeroed, so its padding bytes stay zero.
        QByteArray row(stride, '\0');
        for (int x = 0; x < w; ++x) {
            row[3 * x] = char(qBlue(line[x]));
            row[3 * x + 1] = char(qGreen(line[x]));
            row[3 * x + 2] = char(qRed(line[x]));
        }
        out.append(row);
    }
    return out;
}

QByteArray encodeIco(const std::vector<QImage>& sizes) {
    std::vector<QByteArray> entries;
    for (const QImage& image : sizes) entries.push_back(iconEntry(image));
    QByteArray out;
    putU16(out, 0);
    putU16(out, 1); // icon, not cursor
    putU16(out, std::uint16_t(sizes.size()));
    // The first entry follows the 6-byte header and one 16-byte directory record per image; three
    // sizes put it at 54.
    std::uint32_t offset = 6 + 16 * std::uint32_t(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int w = sizes[i].width();
        const int h = sizes[i].height();
        // A byte holds at most 255, so 256 is written as 0, which the format reads as 256.
        out.append(char(w >= 256 ? 0 : w));
        out.append(char(h >= 256 ? 0 : h));
        out.append(char(0)); // no palette
        out.append(char(0));
        // One plane and 32 bits per pixel, matching what iconEntry writes.
        putU16(out, 1);
        putU16(out, 32);
        putU32(out, std::uint32_t(entries[i].size()));
        putU32(out, offset);
        offset += std::uint32_t(entries[i].size());
    }
    for (const QByteArray& entry : entries) out.append(entry);
    return out;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write fails like a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace artwork
