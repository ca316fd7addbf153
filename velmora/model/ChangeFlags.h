#pragma once
#include <cstdint>
#include <memory>
#include <utility>

namespace vl {

// The changed flag of the whole score. The editor polls it to know that it
// must redraw, and clears it after the redraw.
class clsSyncMaatGroepChange {
public:
    void Change(bool value) {
        change_ = value;
        if (value) ++timesRaised_;
    }
    bool Change() const { return change_; }
    // How often the flag was raised. The redraw lowers the flag, but the
    // count stays: two counts that are equal tell that nothing was changed
    // between them, which the flag alone cannot tell once it is up.
    uint64_t TimesRaised() const { return timesRaised_; }

    // Raised by whatever can move a value in force: a key, time signature or
    // clef, or the bars and measures themselves. The score rebuilds its table
    // of the values in force at its next lookup after it.
    void ValuesInForceMoved() { valuesInForceMoved_ = true; }
    bool TakeValuesInForceMoved() { return std::exchange(valuesInForceMoved_, false); }

private:
    bool change_ = false;
    bool valuesInForceMoved_ = true;
    uint64_t timesRaised_ = 0;
};

// The changed flag of one bar, shared by its measures and their chords. It
// tells the layout that the bar's spacing is stale. Raising it also raises
// the score flag it is linked to; lowering it leaves the score flag alone,
// because only the bar's own synchronisation lowers it.
class clsSyncMaatChange {
public:
    // Links the flag to the score's flag. Linking twice shows a message and
    // then follows the new link.
    void AddChange(std::shared_ptr<clsSyncMaatGroepChange> scoreFlag);

    void Change(bool value);
    bool Change() const { return change_; }
    // Passes on to the linked score flag, when there is one.
    void ValuesInForceMoved() {
        if (scoreLink_) scoreLink_->ValuesInForceMoved();
    }

    const std::shared_ptr<clsSyncMaatGroepChange>& ScoreLink() const { return scoreLink_; }

private:
    bool change_ = false;
    std::shared_ptr<clsSyncMaatGroepChange> scoreLink_;
};

} // namespace vl
