#pragma once
#include "velmora/engraving/clsAccConnection.h"
#include "velmora/engraving/clsMaatTuplets.h"
#include "velmora/model/EngravingSlot.h"

#include <memory>
#include <vector>

namespace vl {

class clsMaat;

// What the engraving keeps with a voice-measure while its drawing is shown:
// its beam groups of the last beam grouping (an entry is empty where a lone
// chord's group was dissolved) and its tuplet collection. The next redraw
// releases it (MeasureBeams::Release), so only the page drawn last holds any.
struct MeasureEngraving : EngravingState {
    std::vector<std::unique_ptr<clsAccConnection>> beamGroups;
    clsMaatTuplets tuplets;

    static MeasureEngraving& of(clsMaat& maat);
};

} // namespace vl
