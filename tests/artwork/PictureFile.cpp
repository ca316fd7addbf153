/*
 * Loads test files and checks pictures as 24-bit bitmaps, then scans the pixels of a colour
 * picture and its grey mask, reading the mask's blue byte as opacity. readBitmapFile goes through
 * readWholeFile and readBitmapBytes, which checks the header before Qt decodes the data. Each
 * failure is reported with ADD_FAILURE and a null image, so the test keeps running.
 */
#include "PictureFile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace artwork::test {
namespace {

// Little-endian 16-bit read: the bytes 0x18 0x00 give 24.
int readU16(const QByteArray& bytes, int at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

} // namespace

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QImage readBitmapFile(const QString& path) {
    const QByteArray bytes = readWholeFile(path);
    return readBitmapBytes({reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())}, path);
}

QImage readBitmapBytes(std::span<const std::uint8_t> data, const QString& what) {
    const QByteArray bytes(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
    // 54 bytes is the 14-byte file header plus the 40-byte info header; offset 28 in it is the bit
    // count.
    if (bytes.size() < 54 || !bytes.startsWith("BM")) {
        ADD_FAILURE() << what.toStdString() << " is not a bitmap file";
        return {};
    }
    if (readU16(bytes, 28) != 24) {
        ADD_FAILURE() << what.toStdString() << " is not a 24-bit bitmap";
        return {};
    }
    QImage image = QImage::fromData(bytes, "BMP");
    if (image.isNull()) ADD_FAILURE() << what.toStdString() << " does not read as a bitmap";
    // RGB32 gives every picture the same pixel layout for the scans below.
    return image.convertToFormat(QImage::Format_RGB32);
}

// Unites each inked pixel into the box: ink at (2, 3) and (5, 1) gives a box from (2, 1) to (5,
// 3), 4 wide and 3 high.
QRect inkBox(const QImage& mask, int threshold) {
    QRect box;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (qBlue(mask.pixel(x, y)) >= threshold) box |= QRect(x, y, 1, 1);
    return box;
}

bool hasInk(const QImage& mask, const QRect& area, int threshold) {
    // Clipping keeps pixel() inside the image; an area wholly outside clips to an empty rectangle,
    // the loops never run and the result is false.
    const QRect clipped = area & mask.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (qBlue(mask.pixel(x, y)) >= threshold) return true;
    return false;
}

bool isGrey(const QImage& mask) {
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            const QRgb p = mask.pixel(x, y);
            if (qRed(p) != qBlue(p) || qGreen(p) != qBlue(p)) return false;
        }
    return true;
}

bool isPremultiplied(const QImage& colour, const QImage& mask) {
    if (colour.size() != mask.size()) return false;
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x) {
            const QRgb c = colour.pixel(x, y);
            const int alpha = qBlue(mask.pixel(x, y));
            // With a mask byte of 128, a red of 128 passes and 129 fails.
            if (qRed(c) > alpha || qGreen(c) > alpha || qBlue(c) > alpha) return false;
        }
    return true;
}

} // namespace artwork::test
