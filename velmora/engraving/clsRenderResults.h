#pragma once
#include "velmora/engraving/RenderResultSinks.h"
#include "velmora/engraving/clsRenderResultsNotes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vl {

class clsAccoord;
class clsLYXNoot;

// What the last redraw put on the page, so that a point turns back into
// music: a record per staff of each drawn bar, a record per drawn chord of
// the voice being edited (with its note heads in the note results), and
// the selection of the last point, chord or step asked for.
//
// Chords are held weakly, in the records and in the selection alike: a
// chord the editor deletes before the next redraw reads as none instead of
// pointing at freed memory.
class clsRenderResults : public ChordResults {
public:
    clsRenderResultsNotes& ResultNotes() { return notes_; }

    // A staff of a drawn bar: BarX its left x, BarY its middle line, WUnits
    // its width up to its closing bar lines.
    void AddLine(double barx, double bary, double WUnits, int32_t maatnr, int32_t groepnr);
    // The bar and staff being drawn, which the chord and note records take.
    void AddSelectMeasureAndGroupNr(int32_t MeasureNr, int32_t groupnr);
    void AddAccoord(const std::weak_ptr<clsAccoord>& Acc, double xL, double xR) override;
    void AddNote(const std::weak_ptr<clsAccoord>& Acc, int32_t NoteNr, int32_t LID) override;
    // Empties every record; the selection stays.
    void Clear();

    // A glyph over every staff of a drawn bar, at BarX + AddXUnits on the
    // staff's top line; a bar not drawn draws nothing.
    void DrawSignMaat(clsLYXNoot& rLYXNoot, int32_t parentLID, int32_t SignNr, int32_t WantedMaatNr, int32_t color,
                      double AddXUnits);
    // A filler over the whole of every staff of a drawn bar.
    void DrawFillerMaat(clsLYXNoot& rLYXNoot, int32_t parentLID, int32_t BID, int32_t WantedMaatNr, int32_t color);
    // The middle line of a drawn bar's staff; 0 when it was not drawn.
    double GetBarYByMaatNrGroepNr(int32_t WantedMaatNr, int32_t WantedGroepNr) const;
    double ConvertMeasureNrGroupNrToBarY(int32_t nMaatnr, int32_t nGroepnr) const {
        return GetBarYByMaatNrGroepNr(nMaatnr, nGroepnr);
    }

    int32_t GetMaatNr() const { return maatNr_; }
    int32_t GetGroepNr() const { return groepNr_; }
    double GetBarX() const { return barX_; }
    double GetBarY() const { return barY_; }
    double GetWUnits() const { return wunits_; }
    std::shared_ptr<clsAccoord> GetAcc() const { return acc_.lock(); }
    std::shared_ptr<clsAccoord> GetAccNear() const { return accNear_.lock(); }
    double GetAccBarX1() const { return accBarX1_; }
    double GetAccBarX2() const { return accBarX2_; }

    // The staff whose middle line lies nearest to the point (the upper one
    // on a tie), when the point lies within its reach (StaffReach), and of
    // that staff the drawn bar that spans the point (the left one on a tie);
    // then in it the chord whose span holds the point and the last chord
    // whose left edge lies at or left of it. A point in no drawn bar of its
    // nearest staff selects bar 0 and staff 0 and keeps the old positions.
    void Select_(double Xunits, double Yunits);
    // The chord drawn next after the selected one on the same staff, in
    // this bar or a later one; none after the last or when none was
    // selected.
    void SelectNextAcc();
    // Selects a drawn chord by identity; none when it was not drawn.
    void SelectAcc(const std::shared_ptr<clsAccoord>& selacc);

    int32_t lineCount() const { return int32_t(lines_.size()); }
    int32_t chordCount() const { return int32_t(chords_.size()); }

private:
    struct StaffBar {
        double barX, barY, wunits;
        int32_t maatNr, groepNr;
    };
    struct ChordRecord {
        int32_t maatNr, groepNr;
        std::weak_ptr<clsAccoord> chord;
        double xL, xR;
    };

    const StaffBar* nearestStaff(double Yunits) const;
    void selectChord(const ChordRecord& record);
    void takeStaffBar(const StaffBar& line);

    std::vector<StaffBar> lines_;
    std::vector<ChordRecord> chords_;
    clsRenderResultsNotes notes_;
    int32_t maatNr_ = 0, groepNr_ = 0;
    double barX_ = 0, barY_ = 0, wunits_ = 0;
    std::weak_ptr<clsAccoord> acc_, accNear_;
    double accBarX1_ = 0, accBarX2_ = 0;
};

} // namespace vl
