#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <span>

namespace artwork::test {

// The pictures are read as the program reads them: 24-bit bitmap files.
// Anything else (a missing file, another bit depth) reads as a null image
// and a failed expectation.
QImage readBitmapFile(const QString& path);
QImage readBitmapBytes(std::span<const std::uint8_t> bytes, const QString& what);

QByteArray readWholeFile(const QString& path);

// The rectangle of pixels whose blue byte (the opacity) reaches the
// threshold; empty when there is no such pixel.
QRect inkBox(const QImage& mask, int threshold = 128);

bool hasInk(const QImage& mask, const QRect& area, int threshold = 128);

// Masks carry the same value in all three bytes.
bool isGrey(const QImage& mask);

// A picture for the additive mode has no colour byte above its opacity.
bool isPremultiplied(const QImage& colour, const QImage& mask);

} // namespace artwork::test
