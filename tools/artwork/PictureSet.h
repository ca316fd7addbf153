#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace artwork {

// How a picture is used decides what the tests and the contact sheet may
// expect of its pixels.
enum class PictureKind {
    Mask, // white ink on black, only grey levels; opacity lives in the blue byte
    Plain, // an ordinary colour picture shown as it is
    Premultiplied // a colour picture added in the additive mode: no byte above its mask
};

// Where a picture ends up: a file beside the program, or compiled into the
// library or program that shows it.
enum class Destination { Images1, Images2, Embedded };

struct Picture {
    QString name; // file name, or the lookup name of an embedded picture
    Destination destination;
    PictureKind kind;
    QImage image; // Format_RGB32; for an icon its largest size
    std::vector<QImage> iconSizes; // only for icons, which are not bitmaps
    QString maskName; // for a premultiplied picture: the mask it goes with
};

// Collects every picture the generator draws, so that writing the files, the
// embedded sources and the contact sheet all see the same list.
class PictureSet {
public:
    void add(Destination destination, const QString& name, PictureKind kind, const QImage& image,
             const QString& maskName = {});
    // A picture drawn with transparency goes in as a colour bitmap and its
    // mask; premultiplied for the additive blend mode.
    void addWithMask(Destination destination, const QString& colourName, const QString& maskName, const QImage& picture,
                     bool premultiply);
    void addIcon(Destination destination, const QString& name, const std::vector<QImage>& sizes);
    const std::vector<Picture>& pictures() const { return pictures_; }
    const Picture* find(const QString& name) const;

private:
    std::vector<Picture> pictures_;
};

} // namespace artwork
