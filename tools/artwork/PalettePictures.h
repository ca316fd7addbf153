#pragma once

#include "InkPainter.h"
#include "MusicFont.h"
#include "PictureSet.h"

#include <functional>

class QPainter;

namespace artwork {

// The tool palette's pictures, embedded in the extras library: its
// background, the sheet of item icons (10 by 9 cells of 28 by 26), the
// hover and selection marks, the tabs and the tooltip background. The
// sheet, the hover mark and the tabs are added in the additive mode and so
// are premultiplied by their masks.
class PalettePictures {
public:
    explicit PalettePictures(const MusicFont& music) : music_(music) {}
    void drawAll(PictureSet& set) const;

private:
    void drawBackground(PictureSet& set) const;
    void drawItemSheet(PictureSet& set) const;
    void drawMarks(PictureSet& set) const;
    void drawTabs(PictureSet& set) const;
    void drawTooltip(PictureSet& set) const;

    using CellPainter = std::function<void(QPainter&)>;
    std::vector<std::vector<CellPainter>> itemIcons() const;

    void note(QPainter& painter, int flags, const char* head, bool stem) const;
    void rest(QPainter& painter, int duration) const;
    void glyph(QPainter& painter, const char* name, double staffSpace, QPointF at) const;
    QPainterPath glyphPath(const char* name, double staffSpace) const;

    const MusicFont& music_;
};

} // namespace artwork
