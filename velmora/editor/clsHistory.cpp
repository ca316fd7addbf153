/*
 * Keeps a window's undo snapshots oldest first with a one-based position, 0 before any snapshot
 * exists.
 */
#include "velmora/editor/clsHistory.h"

#include <algorithm>

namespace vl {

void clsHistory::Add(UndoSnapshot snapshot) {
    // Pops from the newest down to just after the one shown.
    for (int32_t i = count(); i > position_; --i) {
        snapshots_.pop_back();
        if (savedPosition_ == i) savedPosition_ = 0;
    }
    snapshots_.push_back(std::move(snapshot));
    ++position_;
}

void clsHistory::ToBack() { position_ = std::max(position_ - 1, 1); }

void clsHistory::ToForward() { position_ = std::min(position_ + 1, count()); }

// Position 0 means no snapshot yet, so none is returned.
UndoSnapshot clsHistory::GetState() const { return position_ >= 1 ? snapshots_[size_t(position_ - 1)] : nullptr; }

} // namespace vl
