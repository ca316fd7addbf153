#include "velmora/editor/HoverPreview.h"

#include "common/PitchConversion.h"
#include "velmora/engraving/ChordDrawing.h"
#include "velmora/engraving/Shape.h"
#include "velmora/engraving/SignNumbers.h"
#include "velmora/engraving/clsLYXNoot.h"
#include "velmora/model/ChangeFlags.h"
#include "velmora/model/ScoreValues.h"
#include "velmora/model/clsAccoord.h"
#include "velmora/model/clsSyncMaatGroep.h"

#include <array>
#include <memory>

namespace vl {

namespace {

constexpr int32_t kSignColor = 0x0000FF; // red
// The preview note is a quarter whatever the tool: only its head, stem
// and flags follow the tool.
constexpr int32_t kPreviewTicks = kQuarterNoteTicks, kPreviewWidth = 200;

constexpr size_t kEraserBitmap = 1;

// A chord drawn for one move only, bound to a flag of its own so that it
// marks nothing of the score as changed.
std::shared_ptr<clsAccoord> previewChord() {
    auto chord = std::make_shared<clsAccoord>();
    chord->Constructor(std::make_shared<clsSyncMaatChange>());
    return chord;
}

} // namespace

int32_t HoverPreview::voiceColor(int32_t voice) {
    static constexpr std::array<int32_t, 5> kColors = {0x000000, 0x0000FF, 0xFF00FF, 0x008000, 0xFF8000};
    return voice >= 0 && voice < int32_t(kColors.size()) ? kColors[size_t(voice)] : 0;
}

void HoverPreview::move(int32_t Xpos, int32_t Ypos) {
    const double x = c_.kit.GetXUnits(Xpos - kGroupOffset);
    const double y = c_.kit.GetYUnits(Ypos - kGroupOffset);
    const PointHit hit = hitTest(c_.results(), x, y);
    const clsCursor& cursor = c_.cursor;
    if (cursor.CursorID == clsCursor::kLyrics) c_.window.SetMousePointer(hit.acc ? pointer::kText : pointer::kDefault);

    c_.canvas().RemoveAllSubLayers(c_.layers.HoverGroupID);
    tooltip_.clear();
    dropNowhere();
    if (hit.inBar()) {
        if (cursor.SelectedAccoord) {
            // The dragged note keeps the x where it was picked up and its
            // own staff; only its height follows the pointer.
            drawNote(hit, cursor.SelectedX,
                     c_.results().GetBarYByMaatNrGroepNr(cursor.SelectedMaatNr, cursor.SelectedGroepNr), Xpos, Ypos);
        } else if (cursor.IsNote()) {
            drawNote(hit, x, hit.BarY, Xpos, Ypos);
        } else if (cursor.IsRest()) {
            drawRest(x, y);
        } else {
            drawScoreToolSign(hit);
        }
    }
    c_.window.Refresh();
}

void HoverPreview::drawNote(const PointHit& hit, double x, double BarY, int32_t Xpos, int32_t Ypos) {
    clsCursor& cursor = c_.cursor;
    PointHit onStaff = hit;
    onStaff.BarY = BarY;
    const int32_t NoteNr = onStaff.NoteNr();
    // Past the staff's reach a release enters or moves nothing, so nothing
    // is shown there.
    if (!StaffReach::holds(NoteNr)) return;
    cursor.DestNoteNr = NoteNr;

    const std::shared_ptr<clsAccoord> chord = previewChord();
    chord->AddNote(NoteNr);
    chord->Duration(kPreviewTicks);
    chord->WunitsInMeasure(kPreviewWidth);
    chord->UseStick(cursor.HasStick());
    chord->NoteOpen(cursor.OpenNote());
    chord->FlagCount(cursor.FlagCount());
    chord->PeriodCount(cursor.Periods);
    const int32_t color = voiceColor(c_.window.CurrentVoice());
    ChordDrawing({c_.kit}).RenderTo2(chord, c_.layers.HoverGroupID, x, BarY - kTopLineAbove, color, color);

    // The name as the note reads in the staff it is drawn in.
    const int32_t MaatNr = cursor.SelectedAccoord ? cursor.SelectedMaatNr : hit.MaatNr;
    const int32_t GroepNr = cursor.SelectedAccoord ? cursor.SelectedGroepNr : hit.GroepNr;
    const clsSyncMaatGroep& score = c_.document().Score;
    tooltip_ = common::GetNoteNameFromNoteNr(NoteNr, score.GetClefRecursive(MaatNr, GroepNr),
                                             score.GetKeySignatureRecursive(MaatNr));
    c_.kit.DrawTooltip(c_.layers.HoverGroupID, Xpos - kGroupOffset, Ypos - kGroupOffset, tooltip_);
}

void HoverPreview::drawRest(double x, double y) {
    const std::shared_ptr<clsAccoord> chord = previewChord();
    chord->SignNr(c_.cursor.SignNr());
    const int32_t color = voiceColor(c_.window.CurrentVoice());
    ChordDrawing({c_.kit}).RenderTo2(chord, c_.layers.HoverGroupID, x, y, color, color);
}

void HoverPreview::drawScoreToolSign(const PointHit& hit) {
    clsRenderResults& results = c_.results();
    const int32_t hover = c_.layers.HoverGroupID;
    const int32_t bar = hit.MaatNr;
    switch (c_.cursor.CursorID) {
    case clsCursor::kClef:
        c_.kit.DrawSign(hover, sign::kUndeterminedClef, hit.BarX - 120, hit.BarY - 200, kSignColor);
        break;
    case clsCursor::kTimeSignature:
        results.DrawSignMaat(c_.kit, hover, sign::kUndeterminedTime, bar, kSignColor, 0);
        break;
    case clsCursor::kKeySignature: results.DrawSignMaat(c_.kit, hover, sign::kKeySignature, bar, kSignColor, 0); break;
    case clsCursor::kRepeatSigns:
        if (hit.rightHalf())
            results.DrawSignMaat(c_.kit, hover, sign::kRepeatRight, bar, kSignColor, hit.WUnits - 180);
        else
            results.DrawSignMaat(c_.kit, hover, sign::kRepeatLeft, bar, kSignColor, 0);
        break;
    case clsCursor::kInsertBars:
        results.DrawSignMaat(c_.kit, hover, sign::kInsertBar, bar, kSignColor, hit.rightHalf() ? hit.WUnits - 55 : -55);
        break;
    case clsCursor::kDeleteBars:
        results.DrawFillerMaat(c_.kit, hover, c_.layers.DocBitmapIDs[kEraserBitmap], bar, kSignColor);
        break;
    case clsCursor::kRepeatBar: {
        const double top = results.GetBarYByMaatNrGroepNr(bar, 1) - kTopLineAbove - 220;
        c_.kit.DrawColorRect3(hover, kSignColor, hit.BarX, top, hit.WUnits, 40);
        c_.kit.DrawColorRect3(hover, kSignColor, hit.BarX, top, 40, 220);
        c_.kit.DrawColorRect3(hover, kSignColor, hit.BarX + hit.WUnits - 40, top, 40, 220);
        break;
    }
    default: break;
    }
}

// A dragged note is dropped only where the preview shows it; until a move
// shows it somewhere, its release leaves it where it is.
void HoverPreview::dropNowhere() {
    clsCursor& cursor = c_.cursor;
    if (cursor.SelectedAccoord) cursor.DestNoteNr = cursor.selectedNoteNr;
}

void HoverPreview::leave() {
    dropNowhere();
    c_.canvas().RemoveAllSubLayers(c_.layers.HoverGroupID);
    tooltip_.clear();
    c_.window.Refresh();
}

} // namespace vl
