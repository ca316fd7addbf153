#pragma once

#include "PictureSet.h"

#include <QImage>

namespace artwork {

// A small score drawn from the glyph pictures the way the engraving places
// them, at a given zoom and with the engraving's 4-sample resampling, so
// that a person can judge positions and legibility on the contact sheet.
class StaffPreview {
public:
    StaffPreview(const PictureSet& set, double zoom);
    QImage render();

private:
    void staffLines(double top, double left, double right);
    void sign(const char* name, double x, double y);
    void signVTiled(const char* name, double x, double y, double height);
    void rectangle(double x, double y, double w, double h);
    void head(double x, double hy, bool open);
    void note(double x, double top, int position, bool open, int stemDirection, int flags);
    void blendInk(int px, int py, const QImage& mask);

    QImage resample(const QImage& source, bool vtiled) const;

    const PictureSet& set_;
    double zoom_;
    QImage canvas_;
};

} // namespace artwork
