/*
 * Records what a redraw placed: staff bars in lines_, chords in chords_ and note heads in notes_,
 * each chord and note tagged with the bar and staff last set by AddSelectMeasureAndGroupNr.
 * Select_, SelectNextAcc and SelectAcc search these records to set the selection fields that the
 * getters read. AddSelectMeasureAndGroupNr must precede the AddAccoord and AddNote calls it should
 * tag. Select_ and selectChord overwrite maatNr_, so a selection made during a redraw changes the
 * tags of later records.
 */
#include "velmora/engraving/clsRenderResults.h"

#include "velmora/engraving/EngravingConstants.h"
#include "velmora/engraving/StaffLines.h"
#include "velmora/engraving/StaffReach.h"
#include "velmora/engraving/clsLYXNoot.h"

#include <cmath>

namespace vl {

namespace {

// Further than any two points of a page lie apart.
constexpr double kFarAway = 100663296;

// A null chord never matches, so an expired record cannot match a null selection.
bool sameChord(const std::weak_ptr<clsAccoord>& recorded, const clsAccoord* chord) {
    return chord && recorded.lock().get() == chord;
}

} // namespace

void clsRenderResults::AddLine(double barx, double bary, double WUnits, int32_t maatnr, int32_t groepnr) {
    lines_.push_back({barx, bary, WUnits, maatnr, groepnr});
}

void clsRenderResults::AddSelectMeasureAndGroupNr(int32_t MeasureNr, int32_t groupnr) {
    maatNr_ = MeasureNr;
    groepNr_ = groupnr;
}

void clsRenderResults::AddAccoord(const std::weak_ptr<clsAccoord>& Acc, double xL, double xR) {
    chords_.push_back({maatNr_, groepNr_, Acc, xL, xR});
}

void clsRenderResults::AddNote(const std::weak_ptr<clsAccoord>& Acc, int32_t NoteNr, int32_t LID) {
    notes_.AddNote(maatNr_, groepNr_, Acc, NoteNr, LID);
}

void clsRenderResults::Clear() {
    lines_.clear();
    chords_.clear();
    notes_.Clear();
}

void clsRenderResults::DrawSignMaat(clsLYXNoot& rLYXNoot, int32_t parentLID, int32_t SignNr, int32_t WantedMaatNr,
                                    int32_t color, double AddXUnits) {
    for (const StaffBar& line : lines_)
        if (line.maatNr == WantedMaatNr)
            rLYXNoot.DrawSign(parentLID, SignNr, line.barX + AddXUnits, line.barY - StaffLines::kMiddleLineUnits,
                              color);
}

void clsRenderResults::DrawFillerMaat(clsLYXNoot& rLYXNoot, int32_t parentLID, int32_t BID, int32_t WantedMaatNr,
                                      int32_t color) {
    for (const StaffBar& line : lines_)
        if (line.maatNr == WantedMaatNr)
            rLYXNoot.DrawFiller2(parentLID, BID, line.barX, line.barY - StaffLines::kMiddleLineUnits, line.wunits,
                                 StaffLines::kBarHeightUnits, color);
}

// Every bar is scanned, so the last matching record wins; no match gives 0.
double clsRenderResults::GetBarYByMaatNrGroepNr(int32_t WantedMaatNr, int32_t WantedGroepNr) const {
    double barY = 0;
    for (const StaffBar& line : lines_)
        if (line.maatNr == WantedMaatNr && line.groepNr == WantedGroepNr) barY = line.barY;
    return barY;
}

void clsRenderResults::takeStaffBar(const StaffBar& line) {
    barX_ = line.barX;
    barY_ = line.barY;
    wunits_ = line.wunits;
}

void clsRenderResults::selectChord(const ChordRecord& record) {
    acc_ = record.chord;
    accBarX1_ = record.xL;
    accBarX2_ = record.xR;
    maatNr_ = record.maatNr;
}

const clsRenderResults::StaffBar* clsRenderResults::nearestStaff(double Yunits) const {
    const StaffBar* nearest = nullptr;
    double best = kFarAway;
    for (const StaffBar& line : lines_) {
        const double d = std::fabs(line.barY - Yunits);
        // Skipping equal distances keeps the earliest record on a tie.
        if (d >= best) continue;
        best = d;
        nearest = &line;
    }
    return nearest;
}

void clsRenderResults::Select_(double Xunits, double Yunits) {
    // Reset first, so a point outside every bar leaves bar 0 and staff 0, which the chord loop
    // below then searches.
    maatNr_ = 0;
    groepNr_ = 0;
    // The staff drawn nearest to the point, then its bar under the point:
    // a point beside a staff's bars (where its line begins, past its end)
    // lands in no bar rather than in a bar of another line, and a point
    // beyond the nearest staff's reach (a page margin) in none at all.
    const StaffBar* staff = nearestStaff(Yunits);
    if (staff && StaffReach::reaches(Yunits, staff->barY)) {
        for (const StaffBar& line : lines_) {
            // Only bars on exactly the nearest staff's middle line count, and both edges are
            // inclusive, so on a shared edge the break keeps the earlier record.
            if (line.barY != staff->barY || Xunits < line.barX || Xunits > line.barX + line.wunits) continue;
            maatNr_ = line.maatNr;
            groepNr_ = line.groepNr;
            takeStaffBar(line);
            break;
        }
    }
    acc_.reset();
    accNear_.reset();
    for (const ChordRecord& record : chords_) {
        // Each chord whose left edge is at or left of the point updates accNear_, so the last such
        // record stays. selectChord runs for each chord whose right edge also reaches the point,
        // so the last overlapping record wins; with none, acc_ stays empty and the old chord edges
        // are kept.
        if (record.maatNr != maatNr_ || record.groepNr != groepNr_ || Xunits < record.xL) continue;
        accNear_ = record.chord;
        if (Xunits <= record.xR) selectChord(record);
    }
}

void clsRenderResults::SelectNextAcc() {
    // The previous chord is locked before acc_ is reset so that it can still be matched; if it has
    // expired, sameChord never fires and nothing is selected.
    const std::shared_ptr<clsAccoord> previous = acc_.lock();
    acc_.reset();
    bool takeNext = false;
    for (const ChordRecord& record : chords_) {
        // This test precedes the match test, so a chord never selects itself; records of other
        // staves are skipped, and clearing takeNext keeps only the first following chord.
        if (takeNext && record.groepNr == groepNr_) {
            selectChord(record);
            takeNext = false;
        }
        if (sameChord(record.chord, previous.get())) takeNext = true;
    }
    // The bar position follows maatNr_, which selectChord may just have changed; the last matching
    // staff record wins.
    for (const StaffBar& line : lines_)
        if (line.maatNr == maatNr_ && line.groepNr == groepNr_) takeStaffBar(line);
}

void clsRenderResults::SelectAcc(const std::shared_ptr<clsAccoord>& selacc) {
    acc_.reset();
    // Every record of that chord is visited, so the last one wins.
    for (const ChordRecord& record : chords_)
        if (sameChord(record.chord, selacc.get())) selectChord(record);
}

} // namespace vl
