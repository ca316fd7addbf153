#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace vl {

class clsAccoord;
class clsLYXNoot;

// The tuplet marks of one voice-measure, collected while its chords are
// drawn. Each run of three drawn tuplet chords of equal duration and dots
// gets the figure 3: over a bracket for chords without flags, alone at the
// stem end of beamed chords. A run that ends short marks each of its chords
// with a red (3). Positions are page units: x the chord's reference, y the
// upper and y2 the lower reference its drawing chose.
class clsMaatTuplets {
public:
    // Empties the collection and draws into lparentLID with the kit.
    void Start(clsLYXNoot& lr, int32_t lparentLID);
    // Offers a drawn chord: a chord unlike the run's first, or no tuplet,
    // closes the run; a tuplet joins it, and the third closes it.
    void AddTuplet(const std::shared_ptr<clsAccoord>& Acc, double x, double y, double y2);
    int32_t tupletDBCount() const { return int32_t(entries_.size()); }
    // Marks the collected run and empties the collection.
    void Finish();
    // Same dots, same duration, same tuplet mark.
    static bool CompareAcc(const clsAccoord& acc1, const clsAccoord& acc2);

    static constexpr int32_t kRunLength = 3;

private:
    struct Entry {
        std::shared_ptr<clsAccoord> chord;
        double x, y, y2;
    };

    void markBeamedRun();
    void drawBracket();
    void markIncompleteRun();

    std::vector<Entry> entries_;
    clsLYXNoot* kit_ = nullptr;
    int32_t parentLID_ = 0;
};

} // namespace vl
