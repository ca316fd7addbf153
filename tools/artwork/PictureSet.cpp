/*
 * Keeps every generated picture in one ordered list with unique names. All entries pass through
 * add, which rejects a repeated name with std::logic_error and stores the image converted to
 * Format_RGB32; addWithMask and addIcon build on it. find is a linear search by name.
 */
#include "PictureSet.h"

#include "InkPainter.h"

#include <QPainter>

#include <stdexcept>

namespace artwork {

void PictureSet::add(Destination destination, const QString& name, PictureKind kind, const QImage& image,
                     const QString& maskName) {
    // The error message names the duplicate, so a picture drawn twice fails the whole run.
    if (find(name) != nullptr) throw std::logic_error("picture drawn twice: " + name.toStdString());
    pictures_.push_back({name, destination, kind, image.convertToFormat(QImage::Format_RGB32), {}, maskName});
}

void PictureSet::addWithMask(Destination destination, const QString& colourName, const QString& maskName,
                             const QImage& picture, bool premultiply) {
    // The split is done once; the colour entry goes in first, then its mask.
    const ColourAndMask split = splitAlpha(picture, premultiply);
    add(destination, colourName, premultiply ? PictureKind::Premultiplied : PictureKind::Plain, split.colour, maskName);
    add(destination, maskName, PictureKind::Mask, split.mask);
}

void PictureSet::addIcon(Destination destination, const QString& name, const std::vector<QImage>& sizes) {
    // The largest size, on a light ground, stands for the icon on the
    // contact sheet.
    QImage shown(sizes.back().size(), QImage::Format_RGB32);
    shown.fill(QColor(236, 236, 230));
    QPainter(&shown).drawImage(0, 0, sizes.back());
    add(destination, name, PictureKind::Plain, shown);
    // add has just pushed this entry with empty iconSizes, so back() is that entry.
    pictures_.back().iconSizes = sizes;
}

// The pointer points into the vector, so a later add may invalidate it.
const Picture* PictureSet::find(const QString& name) const {
    for (const Picture& picture : pictures_)
        if (picture.name == name) return &picture;
    return nullptr;
}

} // namespace artwork
