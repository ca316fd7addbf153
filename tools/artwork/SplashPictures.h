#pragma once

#include "MusicFont.h"
#include "PictureSet.h"

namespace artwork {

// The pictures of images2: the splash and about windows and the tooltip
// background of the notation.
class SplashPictures {
public:
    explicit SplashPictures(const MusicFont& music) : music_(music) {}
    void drawAll(PictureSet& set) const;

private:
    void drawNotesTile(PictureSet& set) const;
    void drawFrame(PictureSet& set) const;
    void drawTitle(PictureSet& set, const QString& language, const QString& subtitle) const;
    void drawOkButton(PictureSet& set) const;
    void drawTooltipBackground(PictureSet& set) const;

    const MusicFont& music_;
};

} // namespace artwork
