#pragma once

namespace vl {

class clsSyncMaat;

// What a bar asks of its score's synchroniser: lay the bar out again (new x
// positions and times of its chords, a new width) and lower its changed
// flag. The engraving code supplies the synchroniser, so the model does not
// depend on it.
class BarSynchroniser {
public:
    virtual ~BarSynchroniser();
    virtual void SyncBar(clsSyncMaat& bar) = 0;
};

} // namespace vl
