#pragma once
#include "velmora/engraving/Canvas.h"
#include "velmora/engraving/clsAllePaginas.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace vl {

class clsInstrumentsDBase;
class clsLYXNoot;
class clsRenderResults;
class clsRenderTextResults;
class clsSyncMaatGroep;
struct StaffLineBar;
struct StaffLineBeginning;

// Draws the staff lines of a redraw into one layer group: the staves, the
// beginning of each line (names, brace, bar number, joining line, clefs,
// key and time signature), then bar by bar the repeat signs, the music,
// clef, key and time changes, bar lines, volta brackets and their texts,
// and the records the editor's hit tests use, along the line's walk
// (StaffLineWalk). A stretched line ends at its right limit; its bars share
// one scale, taken from the widths the measuring pass counts along the same
// walk. mode is the voice being edited (0: all voices, in black, as
// printed).
class StaffLineDrawing : public StaffLineDrawer {
public:
    struct Target {
        std::shared_ptr<Canvas> Layrix1;
        const clsSyncMaatGroep& MatenSyncGroep;
        const clsInstrumentsDBase& InstrumentDB;
        clsLYXNoot& r;
        clsRenderResults& results;
        clsRenderTextResults& texts;
        int32_t groupLID;
        int32_t mode;
        int32_t instrumenten;
    };

    explicit StaffLineDrawing(Target target) : t_(std::move(target)) {}

    int32_t drawLine(const StaffLineRequest& line) override;

    // Draws one line and answers its natural width (its fixed part and its
    // bars at their own widths). A line of no bars draws its staves and
    // beginning only; a line starting past the score draws nothing.
    int32_t RedrawEx(int32_t StartMaatNr, int32_t EndMaatNr, int32_t MatenCount, double x1, double x2, double y,
                     bool maystretch);
    // Draws one bar-line kind (barline::) or line beginning at barx for the line whose
    // top staff line is at y; tag1 is the bar number a later line shows.
    void MaatDraw(int32_t mode, double barx, double y, int32_t color, int32_t tag1);
    static int32_t MaatDrawWUnits(int32_t mode);

    // Where the last line drawn ended, after its last sign.
    double lastLineEnd() const { return lastEnd_; }

    static constexpr int32_t kKeyColor = 0x007F00, kSignColor = 0xFF0000, kNameColor = 0xFF00FF;

private:
    struct Colors {
        int32_t key, sign, name;
    };
    Colors colors() const;
    double staffTop(double y, int32_t staff) const;
    void drawBeginning(int32_t first, const StaffLineBeginning& at, double x1, double y, const Colors& c);
    // Draws a bar and what follows it up to the next bar, unless it lies
    // outside the part of the line asked for.
    void drawBar(const StaffLineBar& at, double hstretch, double y, const Colors& c);
    // Draws the time signature of a bar at x.
    void drawTimeSignature(int32_t barNr, double x, double y);
    // Draws the clefs that change at bar next at x.
    void drawClefChanges(int32_t next, double x, double y);

    void drawVolta(int32_t barNr, double start, double end, double y, int32_t color);
    void drawNames(int32_t mode, double barx, double y, int32_t color, int32_t tag1);

    Target t_;
    double lastEnd_ = 0;
    // The part of the line drawLine asked for, and where it wants the bar
    // starts.
    double shownLeft_ = -std::numeric_limits<double>::infinity();
    double shownRight_ = std::numeric_limits<double>::infinity();
    std::vector<double>* barStarts_ = nullptr;
};

} // namespace vl
