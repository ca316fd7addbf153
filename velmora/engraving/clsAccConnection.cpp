/*
 * Keeps a beam group's chords and its main beam line and works on them in steps. A direction comes
 * from CalcStick or SetStick, then CalcMainBeam, SticksEndAtBeam and CalcMultiBeams run, then
 * CreateBitmap. CalcMainBeam only shifts the line once the direction is up or down, and
 * CreateBitmap draws nothing otherwise. Each new bitmap, and the destructor, removes the previous
 * one from the canvas first.
 */
#include "velmora/engraving/clsAccConnection.h"

#include "velmora/engraving/BeamBitmap.h"
#include "velmora/engraving/ChordGeometry.h"
#include "velmora/engraving/clsAccConnectionMultiBeam.h"
#include "velmora/model/clsAccoord.h"

#include "platform/lang/RuntimeError.h"

#include <algorithm>

namespace vl {

clsAccConnection::~clsAccConnection() {
    RemoveBitmap();
    // After LetGo the list is empty, so the chords keep their flags hidden.
    for (const auto& chord : chords_) chord->ShowFlags(true);
}

void clsAccConnection::AddAccoord(std::shared_ptr<clsAccoord> Acc) {
    if (!Acc) platform::raiseError(platform::ErrObjectNotSet);
    chords_.push_back(std::move(Acc));
}

const std::shared_ptr<clsAccoord>& clsAccConnection::GetAccoordItem(int32_t Index) const {
    if (Index < 1 || Index > GetAccoordCount()) platform::raiseError(platform::ErrSubscriptOutOfRange);
    // Index counts from 1.
    return chords_[size_t(Index - 1)];
}

void clsAccConnection::CalcStick() {
    double sum = 0;
    int64_t count = 0;
    for (const auto& chord : chords_) {
        for (int32_t i = 1; i <= chord->GetNoteCount(); ++i) sum += chord->GetNoteItem(i);
        count += chord->GetNoteCount();
    }
    // For example notes 4 and 5 average 4.5 and point up, while notes 3 and 5 average exactly 4
    // and point down.
    stickdir_ = count > 0 && sum / double(count) > 4.0 ? ChordGeometry::kStemUp : ChordGeometry::kStemDown;
    for (const auto& chord : chords_) chord->StickDirOverwritten(stickdir_);
}

void clsAccConnection::SetStick(int32_t ovDir) {
    stickdir_ = ovDir;
    for (const auto& chord : chords_) chord->StickDirOverwritten(ovDir);
}

double clsAccConnection::lineAt(double x) const {
    // Two chords at one x (zero widths in a document) give no slope; the
    // line is then level rather than undefined.
    if (beamX2_ == beamX1_) return beamY1_;
    // For example ends (0, 100) and (200, 60) give 80 at x = 100.
    return (x - beamX1_) * (beamY2_ - beamY1_) / (beamX2_ - beamX1_) + beamY1_;
}

void clsAccConnection::CalcMainBeam() {
    // Without chords the line keeps its previous ends.
    if (chords_.empty()) return;
    const clsAccoord& first = *chords_.front();
    const clsAccoord& last = *chords_.back();
    beamX1_ = first.XunitsInMeasure();
    beamY1_ = ChordGeometry(first).StickYEnd();
    beamX2_ = last.XunitsInMeasure();
    beamY2_ = ChordGeometry(last).StickYEnd();
    // How far the most demanding chord's natural stem end lies beyond the
    // line, on the side of the stems.
    double shift = 0;
    for (const auto& chord : chords_) {
        const double line = lineAt(chord->XunitsInMeasure());
        const double end = ChordGeometry(*chord).StickYEnd();
        double d = 0;
        if (stickdir_ == ChordGeometry::kStemUp) d = line - end;
        if (stickdir_ == ChordGeometry::kStemDown) d = end - line;
        // Shift starts at 0, so the line never moves towards the notes. After the move no chord's
        // natural end lies beyond the line on the stems' side. For example, with the line at 100
        // and a stem-up chord ending at 90, d is 10 and both ends move by 10.
        shift = std::max(shift, d);
    }
    if (stickdir_ == ChordGeometry::kStemUp) {
        beamY1_ -= shift;
        beamY2_ -= shift;
    }
    if (stickdir_ == ChordGeometry::kStemDown) {
        beamY1_ += shift;
        beamY2_ += shift;
    }
}

void clsAccConnection::SticksEndAtBeam() {
    for (const auto& chord : chords_) {
        chord->EndOfStickY(lineAt(chord->XunitsInMeasure()));
        chord->ShowFlags(false);
    }
}

void clsAccConnection::CalcMultiBeams() { clsAccConnectionMultiBeam().Run(*this); }

void clsAccConnection::RemoveBitmap() {
    // Without a canvas the id is still dropped.
    if (beamBitmap_ != kNoBitmap && canvas_) canvas_->RemoveBitmap(beamBitmap_);
    beamBitmap_ = kNoBitmap;
}

void clsAccConnection::LetGo() {
    RemoveBitmap();
    chords_.clear();
}

void clsAccConnection::CreateBitmap(int32_t groupLID, float zoomin, double nX, double nY, double hstretch,
                                    const DrawnArea* shown) {
    RemoveBitmap();
    if (stickdir_ != ChordGeometry::kStemUp && stickdir_ != ChordGeometry::kStemDown) return;
    // The old bitmap is already gone, so a group with fewer than two chords or without a direction
    // is left with none.
    if (chords_.size() < 2) return;
    if (!canvas_) platform::raiseError(platform::ErrObjectNotSet);
    BeamBitmap beams(*canvas_, *this, {zoomin, nX, nY, hstretch, shown});
    beamBitmap_ =
        stickdir_ == ChordGeometry::kStemUp ? beams.CreateBitmapAbove(groupLID) : beams.CreateBitmapBelow(groupLID);
}

} // namespace vl
