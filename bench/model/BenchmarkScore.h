#pragma once
#include <cstdint>
#include <memory>

#include "velmora/model/clsSyncMaatGroep.h"

// The benchmark score of the model: 4 staves of 4 voices, 8 eighth-note
// chords of one note in every voice-measure, signatures and clefs set in
// bar 1 only, so that every value in force comes from the first bar.
namespace benchscore {

inline constexpr int32_t kBars = 1000;
inline constexpr int32_t kStaves = 4;
inline constexpr int32_t kChordsPerMeasure = 8;

inline int64_t chordCount(int32_t bars) {
    return int64_t{bars} * kStaves * vl::clsSyncMaat::kVoicesPerStaff * kChordsPerMeasure;
}

// Gives a score of 4 staves its bars, chords, signatures and clefs.
inline void fillScore(vl::clsSyncMaatGroep& score, int32_t bars) {
    score.WantSyncMaatCount(bars);
    score.EverySyncMaatMustHaveMatenCount(kStaves * vl::clsSyncMaat::kVoicesPerStaff);
    for (int32_t b = 1; b <= bars; ++b) {
        vl::clsSyncMaat& bar = *score.GetSyncMaatItem(b);
        for (int32_t m = 1; m <= bar.GetMaatCount(); ++m) {
            vl::clsMaat& maat = *bar.GetMaatItem(m);
            maat.MustHaveAccCount(kChordsPerMeasure);
            for (int32_t c = 1; c <= kChordsPerMeasure; ++c) {
                vl::clsAccoord& chord = *maat.GetAccoordItem(c);
                chord.Duration(192);
                chord.AddNote(c);
            }
        }
    }
    vl::clsSyncMaat& first = *score.GetSyncMaatItem(1);
    first.KeySignatureNr(3);
    first.SetTimeSignatureEx(4, 4, true);
    for (int32_t g = 1; g <= kStaves; ++g) first.GetMaatGroupItem(g)->clef(g % 2 == 1 ? 1 : 2);
    score.ClearChanged();
}

inline std::unique_ptr<vl::clsSyncMaatGroep> buildScore(int32_t bars) {
    auto score = std::make_unique<vl::clsSyncMaatGroep>();
    fillScore(*score, bars);
    return score;
}

} // namespace benchscore
