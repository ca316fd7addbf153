#pragma once
#include "ravelle/SharedChunkSnapshot.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vl {

// A whole document written into a memory stream after a redraw; never
// changed afterwards, and read from its start any number of times. Its
// bytes are kept in pieces shared with the snapshot it was made beside.
using UndoSnapshot = std::shared_ptr<ravelle::SharedChunkSnapshot>;

// The undo history of one document window: the snapshots oldest first, the
// one the window shows, and the one that was saved last. A document counts
// as saved while the window shows the saved snapshot.
class clsHistory {
public:
    // Drops the snapshots after the one shown (the saved one among them is
    // forgotten), appends this one and shows it.
    void Add(UndoSnapshot snapshot);
    bool CanGoBack() const { return position_ > 1 && !snapshots_.empty(); }
    bool CanGoForward() const { return position_ < count() && !snapshots_.empty(); }
    void ToBack();
    void ToForward();
    // The snapshot shown; none before the first.
    UndoSnapshot GetState() const;
    int32_t StateNr() const { return position_; }
    void DidSave() { savedPosition_ = position_; }
    bool AtSavedPosition() const { return savedPosition_ == position_; }
    const char* ClassTypeName() const { return "clsHistory"; }

    int32_t count() const { return int32_t(snapshots_.size()); }

private:
    std::vector<UndoSnapshot> snapshots_;
    int32_t position_ = 0;
    // Snapshot 1, the first after loading, counts as saved; 0 once the saved
    // one has been dropped.
    int32_t savedPosition_ = 1;
};

} // namespace vl
