#include "PictureSet.h"

#include <stdexcept>

namespace artwork {

void PictureSet::add(Destination destination, const QString& name, PictureKind kind, const QImage& image,
                     const QString& maskName) {
    if (find(name) != nullptr)
        throw std::logic_error("picture drawn twice: " + name.toStdString());
    pictures_.push_back({name, destination, kind, image.convertToFormat(QImage::Format_RGB32), {}, maskName});
}

void PictureSet::addIcon(Destination destination, const QString& name, const std::vector<QImage>& sizes) {
    add(destination, name, PictureKind::Plain, sizes.back());
    pictures_.back().iconSizes = sizes;
}

const Picture* PictureSet::find(const QString& name) const {
    for (const Picture& picture : pictures_)
        if (picture.name == name)
            return &picture;
    return nullptr;
}

}  // namespace artwork
