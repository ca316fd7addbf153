#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace vl {

class clsAccoord;

// Where the last playback start of a document window put each bar and each
// chord in time, so that the window's timer can ask which bar and which
// chord sound at the playing position. Each table holds at most kCapacity
// records; a record that does not fit is refused, never written past the
// end. Chords are held weakly: a chord deleted while the music plays reads
// as gone instead of pointing at freed memory.
class clsPlaybackHelp {
public:
    static constexpr int32_t kCapacity = 30000;

    // Each answers false, storing nothing, when its table is full.
    bool AddMeasure(int32_t MaatNr, int32_t timestamp);
    bool AddAccoord(const std::shared_ptr<clsAccoord>& acc, int32_t timestamp);
    void Clear();

    // The bar of the last bar record at or before the time; 0 when none is.
    int32_t GetMeasureNr(int32_t timestamp) const;
    // The chord that starts at the latest chord time at or before the time:
    // among the records of that time, the last chord of notes, else the last
    // chord or rest; none when none is left.
    std::shared_ptr<clsAccoord> GetAcc(int32_t timestamp) const;
    // The latest chord time at or before the time; 0 when there is none.
    int32_t GetTimestampUnder(int32_t timestamp) const;

    int32_t MeasureCount() const { return int32_t(measures_.size()); }
    int32_t AccoordCount() const { return int32_t(accoords_.size()); }
    const char* ClassTypeName() const { return "clsPlaybackHelp"; }

private:
    struct MeasureStamp {
        int32_t maatNr, timestamp;
    };
    struct AccoordStamp {
        std::weak_ptr<clsAccoord> acc;
        int32_t timestamp;
    };

    std::vector<MeasureStamp> measures_;
    std::vector<AccoordStamp> accoords_;
};

} // namespace vl
