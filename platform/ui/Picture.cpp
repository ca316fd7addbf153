/*
 * Decodes picture files from disk or memory with QImageReader into packed blue, green, red bytes,
 * and reads single pixels back as colour numbers. Both loaders end in pictureFrom, which raises
 * 481 when nothing decodes.
 */
#include "platform/ui/Picture.h"

#include "platform/lang/RuntimeError.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace platform::ui {
namespace {

constexpr int kErrInvalidPicture = 481;

PictureType typeOfFormat(const QByteArray& format) {
    return (format == "ico" || format == "cur") ? PictureType::Icon : PictureType::Bitmap;
}

std::vector<uint8_t> bgrOf(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const int width = image.width();
    std::vector<uint8_t> bgr(size_t(width) * size_t(image.height()) * 3);
    uint8_t* out = bgr.data();
    for (int y = 0; y < image.height(); ++y) {
        const uchar* in = image.constScanLine(y);
        // Qt's scan lines may carry padding, so each row is read from its own start while the
        // output stays packed. The first and third bytes swap to turn RGB into BGR.
        for (int x = 0; x < width; ++x, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    return bgr;
}

std::shared_ptr<Picture> pictureFrom(QImageReader& reader) {
    // The format is taken before reading, and it alone decides the type: ico and cur become icons,
    // and every other format a bitmap.
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    if (image.isNull()) raiseError(kErrInvalidPicture, "Invalid picture");
    return std::make_shared<Picture>(typeOfFormat(format), image.width(), image.height(), bgrOf(image));
}

} // namespace

Picture::Picture(PictureType type, int32_t width, int32_t height, std::vector<uint8_t> bgr)
    : type_(type), width_(width), height_(height), bgr_(std::move(bgr)) {}

uint32_t Picture::pixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = row(y) + size_t(x) * 3;
    // Blue, green and red bytes 0x10, 0x20 and 0x30 give 0x00102030.
    return uint32_t(p[2]) | uint32_t(p[1]) << 8 | uint32_t(p[0]) << 16;
}

std::shared_ptr<Picture> loadPicture(const std::string& path) {
    const QString file = QString::fromStdString(path);
    // This check comes before reading, so a missing file raises file-not-found rather than 481.
    if (!QFileInfo(file).isFile()) raiseError(ErrFileNotFound);
    QImageReader reader(file);
    return pictureFrom(reader);
}

std::shared_ptr<Picture> decodePicture(std::span<const uint8_t> bytes) {
    // fromRawData copies nothing; the bytes need only last until pictureFrom has read them.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    return pictureFrom(reader);
}

} // namespace platform::ui
