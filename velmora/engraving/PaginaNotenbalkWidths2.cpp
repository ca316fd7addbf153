#include "velmora/engraving/PaginaNotenbalkWidths2.h"

#include "velmora/engraving/BarLineKind.h"
#include "velmora/engraving/clsLYXNoot.h"
#include "velmora/model/clsMaat.h"
#include "velmora/model/clsSyncMaatGroep.h"

#include "platform/lang/Numeric.h"

namespace vl {

bool setsTimeSignature(const clsSyncMaat& bar) {
    return bar.TimeSignatureAbove() != 0 && bar.TimeSignatureBelow() != 0;
}

namespace {

bool changesClef(const clsSyncMaat& bar, int32_t instrumenten) {
    for (int32_t groepNr = 1; groepNr <= instrumenten; ++groepNr)
        if (bar.GetMaatGroupItem(groepNr)->clef() != 0) return true;
    return false;
}

} // namespace

int32_t PaginaNotenbalkWidths2::MaatDrawWUnits(int32_t mode) {
    switch (mode) {
    case barline::kLeftRepeat: return 185;
    case barline::kLeftRepeatAfterRightRepeat: return 127;
    case barline::kRightRepeat: return 185;
    case barline::kClosing: return 185;
    case barline::kDouble: return 50;
    default: return 0;
    }
}

double PaginaNotenbalkWidths2::GetMeasuresScale(int32_t availableWidth) const {
    if (measuresWidth_ == 0) return 1;
    const double scale = (double(availableWidth) - constWidth_) / measuresWidth_;
    // Line breaking counts only the bars, so a line full of changes can
    // leave its bars no room; squeezed to nothing or below they would
    // overlap or mirror, so they keep their own widths and the line runs on.
    return scale > 0 ? scale : 1;
}

void PaginaNotenbalkWidths2::RedrawEx(const clsSyncMaatGroep& MatenSyncGroep, clsLYXNoot& r, int32_t StartMaatNr,
                                      int32_t EndMaatNr, int32_t MatenCount, int32_t instrumenten) {
    int32_t fixed = 0, measures = 0;
    auto grow = [](int32_t& width, int32_t by) { width = platform::addChecked(width, by); };
    if (instrumenten > 1) grow(fixed, kStaffJoin);
    grow(fixed, kClef);
    grow(fixed, r.GetKeySignatureWidth(MatenSyncGroep.GetKeySignatureRecursive(StartMaatNr)));
    if (setsTimeSignature(*MatenSyncGroep.GetSyncMaatItem(StartMaatNr))) grow(fixed, kTimeSignature);

    bool afterRightRepeat = false;
    for (int32_t m = StartMaatNr; m <= EndMaatNr; ++m) {
        clsSyncMaat& bar = *MatenSyncGroep.GetSyncMaatItem(m);
        if (bar.RepeatLeft() != 0)
            grow(fixed, MaatDrawWUnits(afterRightRepeat ? barline::kLeftRepeatAfterRightRepeat : barline::kLeftRepeat));
        grow(measures, bar.WUnits());
        const clsSyncMaat* next = m + 1 <= MatenCount ? MatenSyncGroep.GetSyncMaatItem(m + 1).get() : nullptr;
        if (next && changesClef(*next, instrumenten)) grow(fixed, kClef);
        afterRightRepeat = false;
        if (bar.RepeatRight() == 1) {
            grow(fixed, MaatDrawWUnits(barline::kRightRepeat));
            afterRightRepeat = true;
        }
        if (bar.RepeatRight() == 0 && m == MatenCount) grow(fixed, MaatDrawWUnits(barline::kClosing));
        if (bar.RepeatRight() == 2) grow(fixed, MaatDrawWUnits(barline::kDouble));
        if (next && next->KeySignatureNr() != 0) {
            const int32_t change =
                r.GetKeySignature2Width(MatenSyncGroep.GetKeySignatureRecursive(m), next->KeySignatureNr());
            grow(fixed, platform::addChecked(change, 2 * kKeyChangeMargin));
            afterRightRepeat = false;
        }
        if (next && setsTimeSignature(*next)) {
            grow(fixed, kTimeSignature);
            afterRightRepeat = false;
        }
    }
    constWidth_ = fixed;
    measuresWidth_ = measures;
}

} // namespace vl
