#pragma once
#include "velmora/editor/ScoreDocument.h"
#include "velmora/model/clsAccoord.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsSyncMaat.h"

#include <cstdint>
#include <memory>

// A score of 1,000 bars on 4 staves, every voice of every staff holding 8
// eighth notes a bar, one in four with an accidental: the document of a
// large piece, 7.45 MB as a file. The benchmarks measure the editor on it,
// and the tests look at its far end.
namespace vl::test {

inline constexpr int32_t kLargeScoreBars = 1000, kLargeScoreStaves = 4, kLargeScoreChords = 8;

// Turns a new document (two piano staves) into the large score.
inline void fillLargeScore(ScoreDocument& d) {
    d.WantCounts(kLargeScoreBars, kLargeScoreStaves);
    d.Instruments.Add("Violin", "Vl.", 0, 0, 2, 0);
    d.Instruments.Add("Cello", "Vc.", 0, 0, 3, 0);
    clsSyncMaat& first = *d.Score.GetSyncMaatItem(1);
    first.GetMaatGroupItemEx(3, 1)->clef(1);
    first.GetMaatGroupItemEx(4, 1)->clef(2);
    for (int32_t b = 1; b <= kLargeScoreBars; ++b) {
        clsSyncMaat& bar = *d.Score.GetSyncMaatItem(b);
        for (int32_t m = 1; m <= bar.GetMaatCount(); ++m) {
            const int32_t voice = (m - 1) % clsSyncMaat::kVoicesPerStaff + 1;
            for (int32_t c = 1; c <= kLargeScoreChords; ++c) {
                auto chord = std::make_shared<clsAccoord>();
                bar.GetMaatItem(m)->AddAccoord(chord);
                chord->InsertNote(voice * 2 + c % 3 - 2, c % 4 == 1 ? 1 : 0);
                chord->Duration(192);
                chord->FlagCount(1);
                chord->WunitsInMeasure(300);
            }
        }
    }
}

} // namespace vl::test
