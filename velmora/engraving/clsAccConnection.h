#pragma once
#include "velmora/engraving/Canvas.h"
#include "velmora/engraving/DrawnArea.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vl {

class clsAccoord;

// One beam group: consecutive flagged chords of a voice-measure joined by
// beams instead of flags. It decides the group's stem direction, lays the
// main beam through the natural stem ends of its outer chords and moves it
// parallel until no stem is shorter than its natural length, makes every
// stem end on that line, has the secondary beams worked out, and draws all
// beams as one bitmap in one layer.
//
// x values are the chords' XunitsInMeasure; heights are page units from the
// staff's top line. While the group exists its chords hide their flags;
// when it goes it removes its bitmap and shows their flags again, unless
// it let go of its chords first. It keeps the canvas alive for that.
class clsAccConnection {
public:
    clsAccConnection() = default;
    ~clsAccConnection();
    clsAccConnection(const clsAccConnection&) = delete;
    clsAccConnection& operator=(const clsAccConnection&) = delete;

    void Constructor(std::shared_ptr<Canvas> newlyx) { canvas_ = std::move(newlyx); }
    void AddAccoord(std::shared_ptr<clsAccoord> Acc);
    const std::shared_ptr<clsAccoord>& GetAccoordItem(int32_t Index) const;
    int32_t GetAccoordCount() const { return int32_t(chords_.size()); }

    // Up when the mean position of all the group's notes lies below the
    // middle line (not rounded: 4.01 is up, 4.0 down); a group without
    // notes points down. Every chord follows the group's direction.
    void CalcStick();
    void SetStick(int32_t ovDir);
    void CalcMainBeam();
    // Every chord's stem ends on the main beam and hides its flags.
    void SticksEndAtBeam();
    void CalcMultiBeams();
    // Replaces the group's beam bitmap; nothing is drawn before a direction
    // is set or with fewer than two chords. nX and nY are the bar's x and
    // the staff's top line, hstretch the line's justification scale; of
    // beams reaching out of the area shown only the part in it is made.
    void CreateBitmap(int32_t groupLID, float zoomin, double nX, double nY, double hstretch,
                      const DrawnArea* shown = nullptr);
    int32_t stickdir() const { return stickdir_; }

    // The main beam line: through (BeamX1, BeamY1) and (BeamX2, BeamY2).
    double BeamX1() const { return beamX1_; }
    double BeamY1() const { return beamY1_; }
    double BeamX2() const { return beamX2_; }
    double BeamY2() const { return beamY2_; }
    // The line's height at x; flat when both ends share one x.
    double lineAt(double x) const;
    // The bitmap of the last CreateBitmap, kNoBitmap when none.
    int32_t beamBitmap() const { return beamBitmap_; }
    // Removes the bitmap of the last CreateBitmap from the canvas.
    void RemoveBitmap();
    // Removes the bitmap and lets go of the chords, leaving them as the
    // group left them (flags hidden, stems ending on the beam): a group
    // that goes with the drawing that showed it leaves its chords marked
    // as beamed for the next grouping of their voice-measure.
    void LetGo();

private:
    std::vector<std::shared_ptr<clsAccoord>> chords_;
    std::shared_ptr<Canvas> canvas_;
    int32_t stickdir_ = 0;
    int32_t beamBitmap_ = kNoBitmap;
    double beamX1_ = 0, beamY1_ = 0, beamX2_ = 0, beamY2_ = 0;
};

} // namespace vl
