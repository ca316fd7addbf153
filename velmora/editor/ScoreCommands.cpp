#include "velmora/editor/ScoreCommands.h"

#include "layrix/LayrixConstants.h"
#include "platform/lang/MessageService.h"
#include "platform/lang/NumberText.h"
#include "platform/lang/Numeric.h"
#include "velmora/editor/DocumentLimits.h"
#include "velmora/editor/EditorDialog.h"
#include "velmora/editor/ShapeTools.h"
#include "velmora/engraving/clsLYXNoot.h"
#include "velmora/model/clsAccoord.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsSyncMaat.h"
#include "velmora/model/clsSyncMaatGroep.h"

namespace vl {

namespace {

// The lyric highlight: a magenta band under the chord, from 210 to 490
// page units below the staff's middle line.
constexpr double kLyricTop = 210, kLyricHeight = 280;
constexpr int32_t kLyricColor = 0xFF00FF;

} // namespace

void ScoreCommands::run(const PointHit& hit) {
    switch (c_.cursor.CursorID) {
    case clsCursor::kClef: clef(hit); break;
    case clsCursor::kTimeSignature: timeSignature(hit); break;
    case clsCursor::kKeySignature: keySignature(hit); break;
    case clsCursor::kRepeatSigns: repeatSigns(hit); break;
    case clsCursor::kInsertBars: insertBars(hit); break;
    case clsCursor::kDeleteBars: deleteBars(hit); break;
    case clsCursor::kRepeatBar: repeatBar(hit); break;
    default: break;
    }
}

// The clef of a staff lives in its voice-1 measure.
void ScoreCommands::clef(const PointHit& hit) {
    clsMaat& measure = *c_.document().Score.GetSyncMaatItem(hit.MaatNr)->GetMaatGroupItem(hit.GroepNr);
    EditorDialog dialog(c_.window, "FORMCC");
    dialog.Constructor(measure.clef());
    if (dialog.ShowModal()) measure.clef(dialog.get("ClefNr").toLong());
}

void ScoreCommands::timeSignature(const PointHit& hit) {
    const clsSyncMaatGroep& score = c_.document().Score;
    clsSyncMaat& bar = *score.GetSyncMaatItem(hit.MaatNr);
    EditorDialog dialog(c_.window, "FORMTC");
    dialog.Constructor(bar.TimeSignatureBelow() != 0, score.GetTimeSignatureAboveRecursive(hit.MaatNr),
                       score.GetTimeSignatureBelowRecursive(hit.MaatNr),
                       score.GetTimeSignatureGraphicalRecursive(hit.MaatNr));
    if (!dialog.ShowModal()) return;
    if (dialog.get("CheckVisible").toBool())
        bar.SetTimeSignatureEx(dialog.get("above").toLong(), dialog.get("below").toLong(),
                               dialog.get("CheckGraphical").toBool());
    else
        bar.SetTimeSignatureEx(0, 0, true);
}

// A key equal to the one in force before the bar leaves the bar without a
// key change, and a later bar that now repeats the new key loses its own.
// The first bar always carries a key, as a document file holds it: "no
// change" there is no key, or the saved document would open as another.
void ScoreCommands::keySignature(const PointHit& hit) {
    clsSyncMaatGroep& score = c_.document().Score;
    EditorDialog dialog(c_.window, "FORMKSC");
    dialog.Constructor(score.GetKeySignatureRecursive(hit.MaatNr));
    if (!dialog.ShowModal()) return;
    int32_t key = dialog.get("SignatureNr").toLong();
    if (hit.MaatNr == 1 && key == KeyNoChange) key = KeyNone;
    score.UndoRedundantKeySignatures();
    score.GetSyncMaatItem(hit.MaatNr)->KeySignatureNr(key);
    score.UndoRedundantKeySignatures();
}

// The bar line nearest to the press: the sign ending the bar on its left
// and the sign starting the bar on its right are edited together.
void ScoreCommands::repeatSigns(const PointHit& hit) {
    const clsSyncMaatGroep& score = c_.document().Score;
    const int32_t count = c_.document().SyncMaatCount();
    const int32_t leftBar = hit.rightHalf() ? hit.MaatNr : hit.MaatNr - 1;
    const int32_t rightBar = leftBar + 1;
    const bool leftEnabled = leftBar >= 1 && leftBar <= count;
    const bool rightEnabled = rightBar >= 1 && rightBar <= count;
    EditorDialog dialog(c_.window, "FORMMRC");
    dialog.Constructor(leftEnabled ? score.GetSyncMaatItem(leftBar)->RepeatRight() : 0,
                       rightEnabled ? score.GetSyncMaatItem(rightBar)->RepeatLeft() : 0, leftEnabled, rightEnabled,
                       leftBar);
    if (!dialog.ShowModal()) return;
    if (leftEnabled) score.GetSyncMaatItem(leftBar)->RepeatRight(dialog.get("GetLeft").toLong());
    if (rightEnabled) score.GetSyncMaatItem(rightBar)->RepeatLeft(dialog.get("GetRight").toLong());
}

void ScoreCommands::repeatBar(const PointHit& hit) {
    clsSyncMaat& bar = *c_.document().Score.GetSyncMaatItem(hit.MaatNr);
    EditorDialog dialog(c_.window, "FORMMRC2");
    dialog.Constructor(bar.RepeatLineType(), bar.RepeatText());
    if (!dialog.ShowModal()) return;
    const std::string caption = dialog.get("GetCaption").toString();
    if (!storableText(caption)) return;
    bar.RepeatLineType(dialog.get("GetLinetype").toLong());
    bar.RepeatText(caption);
}

std::optional<int32_t> ScoreCommands::barCountAnswer(const std::string& prompt, const std::string& title) const {
    const std::string answer = platform::inputBox(Translate(prompt), Translate(title), "1");
    double value = 0;
    const platform::NumberTextStatus read = platform::parseNumberText(answer, value);
    if (read == platform::NumberTextStatus::NotANumber) return std::nullopt;
    if (read == platform::NumberTextStatus::Number && value < 0.5) return std::nullopt;
    if (read == platform::NumberTextStatus::Overflow || value > doclimits::kMaxBars) {
        platform::msgBox(Translate("A document holds at most this number of measures:") + " " +
                         std::to_string(doclimits::kMaxBars));
        return std::nullopt;
    }
    const int32_t n = platform::toLong(value);
    return n >= 1 ? std::optional<int32_t>(n) : std::nullopt;
}

// New empty bars at the bar line nearest to the press. Bars inserted
// before the first bar take over its clefs, key and time signature.
void ScoreCommands::insertBars(const PointHit& hit) {
    const std::optional<int32_t> n = barCountAnswer("Enter number of measures to insert.", "Insert Measures");
    if (!n) return;
    ScoreDocument& document = c_.document();
    if (document.SyncMaatCount() + *n > doclimits::kMaxBars) {
        platform::msgBox(Translate("A document holds at most this number of measures:") + " " +
                         std::to_string(doclimits::kMaxBars));
        return;
    }
    const int32_t at = hit.rightHalf() ? hit.MaatNr + 1 : hit.MaatNr;
    const ValuesInForce first = valuesInForceAt(1);
    const int32_t measures = document.GroepCount() * clsSyncMaat::kVoicesPerStaff;
    for (int32_t i = 0; i < *n; ++i) {
        auto bar = std::make_shared<clsSyncMaat>();
        document.Score.InsertSyncMaat(at, bar);
        bar->MustHaveMatenCount(measures);
    }
    if (at == 1) {
        clearOwnValues(*n + 1);
        setOnFirstBar(first);
    }
}

// The pressed bar and those after it, at most the answer's count and never
// the last bar. When the first bar goes, the new first bar keeps what was
// in force at it.
void ScoreCommands::deleteBars(const PointHit& hit) {
    ScoreDocument& document = c_.document();
    if (document.SyncMaatCount() == 1) return;
    const std::optional<int32_t> n = barCountAnswer("Enter number of measures to delete.", "Delete Measures");
    if (!n) return;
    const int32_t removable = std::min(document.SyncMaatCount() - hit.MaatNr + 1, document.SyncMaatCount() - 1);
    const int32_t removed = std::clamp(*n, 0, removable);
    const ValuesInForce first = valuesInForceAt(hit.MaatNr + removed);
    for (int32_t i = 0; i < removed; ++i) document.Score.RemoveSyncMaat(hit.MaatNr);
    if (hit.MaatNr == 1 && removed > 0) setOnFirstBar(first);
}

ScoreCommands::ValuesInForce ScoreCommands::valuesInForceAt(int32_t MaatNr) const {
    const clsSyncMaatGroep& score = c_.document().Score;
    ValuesInForce values;
    values.key = score.GetKeySignatureRecursive(MaatNr);
    values.above = score.GetTimeSignatureAboveRecursive(MaatNr);
    values.below = score.GetTimeSignatureBelowRecursive(MaatNr);
    values.graphical = score.GetTimeSignatureGraphicalRecursive(MaatNr);
    for (int32_t staff = 1; staff <= c_.document().GroepCount(); ++staff)
        values.clefs.push_back(score.GetClefRecursive(MaatNr, staff));
    return values;
}

void ScoreCommands::setOnFirstBar(const ValuesInForce& values) {
    clsSyncMaat& bar = *c_.document().Score.GetSyncMaatItem(1);
    if (values.key != 0) bar.KeySignatureNr(values.key);
    if (values.below != 0) bar.SetTimeSignatureEx(values.above, values.below, values.graphical);
    for (int32_t staff = 1; staff <= int32_t(values.clefs.size()); ++staff)
        if (values.clefs[size_t(staff - 1)] != 0) bar.GetMaatGroupItem(staff)->clef(values.clefs[size_t(staff - 1)]);
}

// Makes a bar set none of clef, key and time of its own.
void ScoreCommands::clearOwnValues(int32_t MaatNr) {
    clsSyncMaat& bar = *c_.document().Score.GetSyncMaatItem(MaatNr);
    bar.KeySignatureNr(0);
    if (bar.TimeSignatureBelow() != 0) bar.SetTimeSignatureEx(0, 0, true);
    for (int32_t staff = 1; staff <= bar.GetMaatGroupCount(); ++staff) bar.GetMaatGroupItem(staff)->clef(0);
}

// Walks from chord to chord along the staff as long as the user leaves
// each lyric dialog with Tab. The press keeps the timer from redrawing, so
// the records it walks stay those it started with.
void ScoreCommands::lyrics() {
    clsRenderResults& results = c_.results();
    EditorDialog(c_.window, "FORML").get("Center");
    int32_t highlight = kNoLayer;
    bool goOn = true;
    while (goOn) {
        const std::shared_ptr<clsAccoord> chord = results.GetAcc();
        if (!chord) break;
        const int32_t AccX1 = platform::toLong(results.GetAccBarX1());
        const int32_t AccX2 = platform::toLong(results.GetAccBarX2());
        const double BarY = results.GetBarY();
        removeLayer(highlight);
        highlight = lyricHighlight(AccX1, AccX2, BarY);

        EditorDialog dialog(c_.window, "FORML");
        dialog.Constructor(chord->Lyrics());
        const bool success = dialog.ShowModal();
        const bool didTab = success && dialog.get("DidTab").toBool();
        if (success) {
            const std::string lyric = dialog.get("GetLyric").toString();
            if (lyric != chord->Lyrics() && storableText(lyric)) chord->Lyrics(lyric);
        }
        if (didTab) results.SelectNextAcc();
        goOn = didTab;
    }
    removeLayer(highlight);
}

int32_t ScoreCommands::lyricHighlight(int32_t AccX1, int32_t AccX2, double BarY) {
    const int32_t layer = c_.kit.DrawFiller2(c_.layers.PlaybackGroupID, c_.layers.DocBitmapIDs[kPlaybackCursorBitmap],
                                             AccX1, BarY + kLyricTop, AccX2 - AccX1, kLyricHeight, kLyricColor);
    c_.window.EnsureVisibleRect(AccX1, platform::toLong(BarY + kLyricTop), AccX2,
                                platform::toLong(BarY + kLyricTop + kLyricHeight));
    c_.canvas().RefreshLayer(layer);
    return layer;
}

void ScoreCommands::removeLayer(int32_t& layer) {
    if (layer == kNoLayer) return;
    c_.window.SetLayerVisibility(layer, layrix::LX_VIS_HIDE);
    c_.canvas().RefreshLayer(layer);
    c_.canvas().RemoveLayer(layer);
    layer = kNoLayer;
}

} // namespace vl
