/*
 * Builds the score of the four-page fixture. FillFourPageScore first resizes the document to
 * kFourPageBars bars, then gives each bar four quarter-note chords on staff 1 and two half-note
 * chords on staff 2, each built by addNote, with pitches taken from lineStep.
 */
#include "FourPageScore.h"

#include "velmora/editor/DocumentCommands.h"
#include "velmora/editor/ScoreDocument.h"
#include "velmora/model/ScoreValues.h"

#include <memory>

namespace vl::test {

namespace {

constexpr int32_t kQuarter = kQuarterNoteTicks, kHalf = 2 * kQuarterNoteTicks;

// A chord of one note of the value, as the editor enters it.
void addNote(clsMaat& measure, int32_t position, int32_t duration) {
    auto chord = std::make_shared<clsAccoord>();
    measure.AddAccoord(chord);
    chord->InsertNote(position, CrossNone);
    chord->Duration(duration);
    chord->WunitsInMeasure(duration == kHalf ? 500 : 400);
    chord->FlagCount(0);
    chord->NoteOpen(duration == kHalf);
    chord->UseStick(true);
}

// Up the staff and down again, a step a note.
int32_t lineStep(int32_t step) {
    constexpr int32_t kSpan = 8;
    const int32_t phase = step % (2 * kSpan);
    // With kSpan 8, steps 0 to 8 give 0 to 8 and steps 9 to 15 fall back through 7 to 1; step 16
    // gives 0 again and step 17 gives 1.
    return phase < kSpan ? phase : 2 * kSpan - phase;
}

} // namespace

void FillFourPageScore(ScoreDocument& document) {
    ChangeMeasures(document, kFourPageBars);
    for (int32_t bar = 1; bar <= kFourPageBars; ++bar) {
        const auto& syncMaat = document.Score.GetSyncMaatItem(bar);
        for (int32_t beat = 0; beat < 4; ++beat)
            addNote(*syncMaat->GetMaatGroupItemEx(1, 1), lineStep((bar - 1) * 4 + beat), kQuarter);
        for (int32_t half = 0; half < 2; ++half)
            addNote(*syncMaat->GetMaatGroupItemEx(2, 1), 2 + lineStep(bar * 2 + half) / 2, kHalf);
    }
}

} // namespace vl::test
