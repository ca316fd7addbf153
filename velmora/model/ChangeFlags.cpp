/*
 * Links a bar's changed flag to the score flag and raises the score flag along with it; linking
 * also marks the values in force as moved, so the score rebuilds its table.
 */
#include "velmora/model/ChangeFlags.h"

#include "platform/lang/MessageService.h"

namespace vl {

void clsSyncMaatChange::AddChange(std::shared_ptr<clsSyncMaatGroepChange> scoreFlag) {
    if (scoreLink_) platform::msgBox("vl.clsSyncMaatChange AddChange can't do it more than once.");
    scoreLink_ = std::move(scoreFlag);
    ValuesInForceMoved();
}

void clsSyncMaatChange::Change(bool value) {
    change_ = value;
    if (value && scoreLink_) scoreLink_->Change(true);
}

} // namespace vl
