/*
 * Backs mouse editing with three lookups: a fresh dialog taken from the dialog factory by member
 * name, a hit test that copies what the last redraw's render results report at a point into a
 * PointHit, and the measure of one voice found by bar, staff and voice numbers.
 */
#include "velmora/editor/EditingContext.h"

#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/lang/Numeric.h"
#include "ravelle/RavelleGuids.h"
#include "velmora/model/clsSyncMaat.h"
#include "velmora/model/clsSyncMaatGroep.h"

namespace vl {

namespace {
constexpr const char* kDialogFactoryProgId = ravelle::kRavelleGlobalProgId;
}

com::ComPtr<com::IDispatch> newFactoryDialog(const std::string& factoryMember) {
    const com::ComPtr<com::IDispatch> factory = com::createInstance(kDialogFactoryProgId);
    // A new factory object is made on each call, and the named member, called with no arguments,
    // returns the dialog.
    return com::callByName(factory.get(), factoryMember).toDispatch();
}

int32_t PointHit::NoteNrAt(double yUnits) const { return StaffReach::positionAt(yUnits, BarY); }

PointHit hitTest(clsRenderResults& results, double x, double y) {
    // The point is selected first, since each getter below reads back what this selection found.
    results.Select_(x, y);
    PointHit hit;
    hit.x = x;
    hit.y = y;
    hit.BarX = results.GetBarX();
    hit.BarY = results.GetBarY();
    hit.WUnits = results.GetWUnits();
    hit.MaatNr = results.GetMaatNr();
    hit.GroepNr = results.GetGroepNr();
    hit.acc = results.GetAcc();
    hit.AccX1 = platform::toLong(results.GetAccBarX1());
    hit.AccX2 = platform::toLong(results.GetAccBarX2());
    return hit;
}

std::shared_ptr<clsMaat> voiceMeasure(const clsSyncMaatGroep& score, int32_t MaatNr, int32_t GroepNr, int32_t voice) {
    // Bar, staff and voice count from 1, so a MaatNr of 0 or one past the score's bar count gives
    // null instead of an item lookup.
    if (MaatNr < 1 || MaatNr > score.GetSyncMaatCount()) return nullptr;
    const clsSyncMaat& bar = *score.GetSyncMaatItem(MaatNr);
    if (GroepNr < 1 || GroepNr > bar.GetMaatGroupCount() || voice < 1 || voice > clsSyncMaat::kVoicesPerStaff)
        return nullptr;
    return bar.GetMaatGroupItemEx(GroepNr, voice);
}

} // namespace vl
