#pragma once
#include "velmora/engraving/Canvas.h"

#include <cstdint>
#include <memory>

namespace vl {

class clsAllePaginas;
class clsInstrumentsDBase;
class clsLYXNoot;
class clsSyncMaatGroep;

// What a redraw shows: the page size in page units, the voice being edited
// (0: every voice in black, as printed) and the page (0: the scroll view,
// the whole score on one line).
struct PageView {
    int32_t PageWidth = 8152;
    int32_t PageHeight = 10556;
    int32_t CurrentVoice = 1;
    int32_t CurrentPage = 1;
};

// The score's part of a document window's redraw, in the window's order:
// everything under the page group goes; in page view while a voice is
// edited the page's shadow and paper are laid; every bar gets or loses its
// whole-bar rests; the changed bars get their shown accidentals and their
// layout; then the page layout breaks the score into lines and pages and
// draws the page shown. The status bar tells each bar laid out and the
// drawing. The free shapes and the undo snapshot stay with the window.
class ScorePageDrawing {
public:
    struct Target {
        std::shared_ptr<Canvas> Layrix1;
        clsLYXNoot& DrawKit;
        int32_t PageGroupID;
        int32_t PaperBitmap; // the compositor's number of the paper picture
    };
    struct Document {
        clsSyncMaatGroep& Score;
        const clsInstrumentsDBase& Instruments;
        int32_t SyncMaatCount;
        int32_t GroepCount;
    };

    // Where lines stand on a page of the given size: the first line of
    // page 1 and of later pages, the left end of the score's first line and
    // of every other, and the right and bottom limits.
    static void SetPageLayout(clsAllePaginas& Pages, int32_t PageWidth, int32_t PageHeight);

    static void Redraw(clsAllePaginas& Pages, const Target& target, const Document& document, const PageView& view);

    static constexpr int32_t kFirstPageY = 1800, kPageY = 750, kFirstLineX = 1000, kLineX = 500;
    static constexpr int32_t kRightMargin = 500, kBottomMargin = 421;
    static constexpr int32_t kShadowOffset = 50, kShadowWidth = 50;
};

} // namespace vl
