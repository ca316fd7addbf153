#pragma once
#include "velmora/editor/ScoreDocument.h"
#include "velmora/model/ScoreValues.h"
#include "velmora/model/clsAccoord.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsSyncMaat.h"

#include <cstdint>
#include <memory>

// A score whose first bar is as wide as a document may make it: its top
// staff holds 9,880 beamed 1/128 notes, each chord 10,000 units wide, some
// 98.8 million units in all. Its beams are far longer than any view, so
// what they cost shows whether pictures are made for what is seen.
namespace vl::test {

inline constexpr int32_t kWideBarChords = 9880, kWideBarChordWidth = 10000;

// Fills the top staff's first bar of a new document.
inline void fillWideBar(ScoreDocument& d) {
    clsMaat& voice = *d.Score.GetSyncMaatItem(1)->GetMaatGroupItemEx(1, 1);
    for (int32_t c = 0; c < kWideBarChords; ++c) {
        auto chord = std::make_shared<clsAccoord>();
        voice.AddAccoord(chord);
        chord->InsertNote(2 + c % 7, 0);
        chord->Duration(kWholeNoteTicks / 128);
        chord->FlagCount(5);
        chord->WunitsInMeasure(kWideBarChordWidth);
    }
}

} // namespace vl::test
