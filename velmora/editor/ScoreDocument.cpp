#include "velmora/editor/ScoreDocument.h"

#include "velmora/engraving/clsCalcMaatSync.h"
#include "velmora/model/ScoreValues.h"

namespace vl {

ScoreDocument::ScoreDocument(const ShapeContext& shapeContext) : shapeContext_(shapeContext) {
    Score.Constructor(std::make_shared<clsCalcMaatSync>());
    Score.WantSyncMaatCount(SyncMaatCount);
    Score.EverySyncMaatMustHaveMatenCount(GroepCount * clsSyncMaat::kVoicesPerStaff);
    Instruments.Add("Piano", "Pno.", 1, 1, 1, 0);
    Instruments.Add("Piano", "Pno.", -1, 1, 1, 0);
    clsSyncMaat& first = *Score.GetSyncMaatItem(1);
    first.GetMaatGroupItemEx(1, 1)->clef(ClefG);
    first.GetMaatGroupItemEx(2, 1)->clef(ClefF);
    first.SetTimeSignatureEx(4, 4, true);
    first.KeySignatureNr(KeyNone);
}

bool ScoreDocument::IsChanged() const { return Score.IsChanged() || Instruments.IsChanged() || Shapes.IsChanged(); }

void ScoreDocument::ClearChanged() {
    Score.ClearChanged();
    Instruments.ClearChanged();
    Shapes.ClearChanged();
}

} // namespace vl
