#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

namespace artwork {

// The program reads its pictures as 24-bit bottom-up bitmaps, so we write
// exactly that ourselves rather than trusting an image library's choice.
QByteArray encodeBmp24(const QImage& image);

// A real icon file: one 32-bit bitmap entry (with its AND mask) per size.
QByteArray encodeIco(const std::vector<QImage>& sizes);

void writeFile(const QString& path, const QByteArray& bytes);

} // namespace artwork
