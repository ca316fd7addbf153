#include "velmora/engraving/MeasureBeams.h"

#include "velmora/engraving/MeasureEngraving.h"
#include "velmora/model/clsMaat.h"

#include <algorithm>
#include <vector>

namespace vl {

namespace {

using ChordSet = std::vector<clsAccoord*>;
using Groups = std::vector<std::unique_ptr<clsAccConnection>>;

bool holds(const ChordSet& chords, const clsAccoord* chord) {
    return std::find(chords.begin(), chords.end(), chord) != chords.end();
}

ChordSet chordsOf(const Groups& groups) {
    ChordSet chords;
    for (const auto& group : groups)
        if (group)
            for (int32_t i = 1; i <= group->GetAccoordCount(); ++i) chords.push_back(group->GetAccoordItem(i).get());
    return chords;
}

// The chords the last grouping beamed: those of the groups still held, and
// those whose groups went with the drawing that showed them, which keep
// their flags hidden until the next grouping.
ChordSet formerlyBeamedChords(const clsMaat& maat, const Groups& groups) {
    ChordSet chords = chordsOf(groups);
    for (int32_t i = 1; i <= maat.GetAccoordCount(); ++i) {
        clsAccoord* chord = maat.GetAccoordItem(i).get();
        if (chord && !chord->ShowFlags() && !holds(chords, chord)) chords.push_back(chord);
    }
    return chords;
}

// The beat a time falls in, rounding down for times before the bar.
int64_t beatOf(int64_t time, int64_t beat) { return time >= 0 ? time / beat : -((-time + beat - 1) / beat); }

void unbeam(clsAccoord& chord, int32_t stickdir) {
    chord.StickDirOverwritten(stickdir);
    chord.EndOfStickY(0);
}

} // namespace

MeasureEngraving& MeasureEngraving::of(clsMaat& maat) { return maat.Engraving().as<MeasureEngraving>(); }

void MeasureBeams::CalcBeams(const std::shared_ptr<Canvas>& Layrix1, int32_t groupLID, float zoomin, double x, double y,
                             double hstretch, int32_t ovDir, int32_t breakAtFixedSec, const DrawnArea* shown) {
    auto& groups = MeasureEngraving::of(maat_).beamGroups;
    const ChordSet formerlyBeamed = formerlyBeamedChords(maat_, groups);
    // The old groups go first, and the chords they beamed show their flags
    // again until a new group hides them.
    for (clsAccoord* chord : formerlyBeamed) chord->ShowFlags(true);
    groups.clear();

    clsAccConnection* current = nullptr;
    int64_t time = 0;
    for (int32_t i = 1; i <= maat_.GetAccoordCount(); ++i) {
        const std::shared_ptr<clsAccoord>& chord = maat_.GetAccoordItem(i);
        if (!chord) continue;
        if (chord->FlagCount() >= 1) {
            if (!current) {
                groups.push_back(std::make_unique<clsAccConnection>());
                current = groups.back().get();
                current->Constructor(Layrix1);
            }
            current->AddAccoord(chord);
        } else {
            current = nullptr;
        }
        const int64_t end = time + chord->Duration();
        if (breakAtFixedSec > 0 && beatOf(time, breakAtFixedSec) != beatOf(end, breakAtFixedSec)) current = nullptr;
        time = end;
    }

    // A chord in no group now would otherwise keep a stem end on a beam
    // that is gone (and, when it was beamed here, that beam's direction),
    // whatever put the stem end there.
    const ChordSet beamed = chordsOf(groups);
    for (int32_t i = 1; i <= maat_.GetAccoordCount(); ++i) {
        clsAccoord* chord = maat_.GetAccoordItem(i).get();
        if (!chord || holds(beamed, chord)) continue;
        if (holds(formerlyBeamed, chord))
            unbeam(*chord, ovDir);
        else
            chord->EndOfStickY(0);
    }

    for (auto& group : groups) {
        if (group->GetAccoordCount() != 1) continue;
        clsAccoord& alone = *group->GetAccoordItem(1);
        unbeam(alone, 0);
        alone.ShowFlags(true);
        group.reset();
    }

    for (auto& group : groups) {
        if (!group) continue;
        if (ovDir == 0)
            group->CalcStick();
        else
            group->SetStick(ovDir);
        group->CalcMainBeam();
        group->SticksEndAtBeam();
        group->CalcMultiBeams();
        group->CreateBitmap(groupLID, zoomin, x, y, hstretch, shown);
    }
}

void MeasureBeams::Release() {
    // A voice-measure never drawn has no engraving state, and gets none here.
    auto* engraving = dynamic_cast<MeasureEngraving*>(maat_.Engraving().get());
    if (!engraving) return;
    for (auto& group : engraving->beamGroups)
        if (group) group->LetGo();
    maat_.Engraving().set(nullptr);
}

} // namespace vl
