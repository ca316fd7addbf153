/*
 * Builds the demonstration score by setting bar attributes directly on the document's Score and
 * then filling measures with chords. Each measure is reached through GetMaatGroupItemEx(staff, 1).
 * Each Chord literal holds position and accidental pairs, a duration in ticks and an optional
 * lyric. fill turns it into a clsAccoord, deriving width, rest sign, flag, open head and stem from
 * the duration alone. Bars 1 to 5 and staves 1 and 2 are reached without any check, so the score
 * must already hold them.
 */
#include "velmora/editor/DemonstrationScore.h"

#include "velmora/editor/ScoreDocument.h"
#include "velmora/engraving/SignNumbers.h"
#include "velmora/model/ScoreValues.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace vl {

namespace {

// Every value derives from kWholeNoteTicks, so a quarter is kWhole / 4 ticks whatever that
// constant is.
constexpr int32_t kWhole = kWholeNoteTicks, kHalf = kWhole / 2, kQuarter = kWhole / 4, kEighth = kWhole / 8;

struct Chord {
    // An empty list makes the chord a rest.
    std::initializer_list<std::pair<int32_t, int32_t>> notes; // staff position, entered accidental; none: a rest
    int32_t duration;
    std::string lyric = {};
};

// The width the editor gives a chord of each value.
int32_t widthOf(int32_t duration) {
    // Thresholds run from the longest value down: a value between quarter and half, such as
    // kQuarter + kEighth, gets the quarter's 400.
    if (duration >= kWhole) return 600;
    if (duration >= kHalf) return 500;
    if (duration >= kQuarter) return 400;
    return 300;
}

int32_t restSignOf(int32_t duration) {
    if (duration >= kWhole) return sign::kWholeRest;
    if (duration >= kHalf) return sign::kHalfRest;
    if (duration >= kQuarter) return sign::kQuarterRest;
    return sign::kEighthRest;
}

void fill(clsMaat& measure, std::initializer_list<Chord> chords) {
    for (const Chord& c : chords) {
        auto chord = std::make_shared<clsAccoord>();
        // The chord is added to the measure before any of its values are set.
        measure.AddAccoord(chord);
        // Only a chord with no notes gets a rest sign, chosen by restSignOf with the same
        // thresholds as widthOf.
        if (c.notes.size() == 0) chord->SignNr(restSignOf(c.duration));
        for (auto [position, cross] : c.notes) chord->InsertNote(position, cross);
        chord->Duration(c.duration);
        chord->WunitsInMeasure(widthOf(c.duration));
        // Only an exact eighth gets one flag; every other value, shorter ones included, gets none.
        chord->FlagCount(c.duration == kEighth ? 1 : 0);
        // Half and whole notes are drawn open, and every value shorter than a whole gets a stem.
        chord->NoteOpen(c.duration >= kHalf);
        chord->UseStick(c.duration < kWhole);
        if (!c.lyric.empty()) chord->Lyrics(c.lyric);
    }
}

} // namespace

void FillDemonstration(ScoreDocument& document) {
    clsSyncMaatGroep& score = document.Score;
    auto staff = [&](int32_t bar, int32_t staffNr) -> clsMaat& {
        return *score.GetSyncMaatItem(bar)->GetMaatGroupItemEx(staffNr, 1);
    };
    score.GetSyncMaatItem(1)->KeySignatureNr(KeyFirstSharp + 1); // two sharps
    staff(2, 1).clef(ClefC);
    score.GetSyncMaatItem(2)->RepeatLeft(1);
    score.GetSyncMaatItem(3)->RepeatRight(1);
    score.GetSyncMaatItem(5)->SetTimeSignatureEx(5, 4, false);

    // Quarter, quarter, two eighths and a three-note quarter chord add up to one whole note in bar
    // 1.
    fill(staff(1, 1),
         {{{{4, CrossNone}}, kQuarter},
          {{{5, CrossFlat}}, kQuarter},
          {{{3, CrossNone}}, kEighth},
          {{{2, CrossSharp}}, kEighth},
          {{{1, CrossNone}, {3, CrossNone}, {5, CrossNone}}, kQuarter}});
    fill(staff(1, 2), {{{{6, CrossNone}}, kHalf}, {{{4, CrossSharp}, {6, CrossNone}}, kHalf}});
    // The \r\n splits the lyric over two lines, and the empty note list is a quarter rest.
    fill(staff(2, 1), {{{{4, CrossNone}}, kQuarter, "Vel-\r\nmo"}, {{}, kQuarter}, {{{2, CrossDoubleSharp}}, kHalf}});
    // Four eighths, a two-note quarter and a quarter rest fill bar 3; bar 4 is left empty.
    fill(staff(3, 1),
         {{{{5, CrossNone}}, kEighth},
          {{{4, CrossNone}}, kEighth},
          {{{3, CrossFlat}}, kEighth},
          {{{2, CrossNone}}, kEighth},
          {{{1, CrossDoubleFlat}, {4, CrossNone}}, kQuarter},
          {{}, kQuarter}});
    fill(staff(3, 2), {{{{5, CrossNone}}, kWhole}});
    // Five quarters, matching the 5/4 time set on bar 5.
    fill(staff(5, 1),
         {{{{2, CrossNone}}, kQuarter},
          {{{3, CrossNone}}, kQuarter},
          {{{4, CrossNone}}, kQuarter},
          {{{5, CrossSharp}}, kQuarter},
          {{{6, CrossNone}}, kQuarter}});
}

} // namespace vl
