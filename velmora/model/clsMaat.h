#pragma once
#include <cstdint>
#include <memory>

#include "velmora/model/ChangeFlags.h"
#include "velmora/model/EngravingSlot.h"
#include "velmora/model/clsAccoord.h"
#include "velmora/model/clsObjectVector.h"

namespace vl {

// One voice of one staff in one bar: its chords and rests in the order in
// which they sound, and the clef that starts at this bar (voice 1 carries
// the staff's clef). It shares the bar's changed flag and hands it to every
// chord it takes in. Beam groups, tuplet brackets and drawing belong to the
// engraving code, which keeps its state in Engraving().
class clsMaat {
public:
    // The fake whole rest that shows an empty staff: one whole note long and
    // 600 page units wide.
    static constexpr int32_t kFakeRestDuration = 1536;
    static constexpr int32_t kFakeRestWidth = 600;

    clsMaat() = default;
    clsMaat(const clsMaat&) = delete;
    clsMaat& operator=(const clsMaat&) = delete;

    void Constructor(std::shared_ptr<clsSyncMaatChange> dirty) { dirty_ = std::move(dirty); }
    const std::shared_ptr<clsSyncMaatChange>& GetDirty() const { return dirty_; }

    const std::shared_ptr<clsAccoord>& GetAccoordItem(int32_t i) const { return chords_.ItemInUse(i); }
    int32_t GetAccoordCount() const { return chords_.Count(); }
    void AddAccoord(std::shared_ptr<clsAccoord> chord);
    // Inserts after the last occurrence of anchor, or first when the
    // measure does not hold anchor (or anchor is null).
    void AddAccoordAfter(std::shared_ptr<clsAccoord> chord, const std::shared_ptr<clsAccoord>& anchor);
    void RemoveAccoord(const std::shared_ptr<clsAccoord>& chord);
    void ClearAllAccoorden();
    // Keeps chords 1..n as they are: surplus chords go without raising the
    // flag, missing ones are appended as new empty chords.
    void MustHaveAccCount(int32_t n);
    void AccoordenStickDirOverwrite(int32_t stickdir);

    int32_t TotalDuration() const;
    bool IsEmpty() const { return chords_.Count() == 0; }
    // Exactly one chord, a whole rest that is no tuplet member; a fake rest
    // counts.
    bool IsWholeRest() const;
    bool HasFakeAccoord() const;
    bool HasNonFakeAccoord() const;
    void RemoveFake();
    void AddFake();

    // A new clef raises the flag; the same clef again changes nothing.
    void clef(int32_t value);
    int32_t clef() const { return clef_; }

    EngravingSlot& Engraving() { return engraving_; }

private:
    void bindAndFlag(const std::shared_ptr<clsAccoord>& chord);
    void setFlag();

    clsObjectVector<clsAccoord> chords_;
    std::shared_ptr<clsSyncMaatChange> dirty_;
    int32_t clef_ = 0;
    EngravingSlot engraving_;
};

} // namespace vl
