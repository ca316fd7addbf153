#pragma once
#include <cstdint>
#include <vector>

namespace vl {

class clsAccConnection;

// The secondary beams of a beam group: for every chord and beam level 2 to
// 5 (one level per flag beyond the first) a full beam to the next chord, a
// partial beam to the right or left, or none, stored in the chord's
// BeamMode. A level two neighbours share is a full beam; a level only one
// chord has points toward the neighbour with more flags, and between equal
// neighbours left when the chord starts on the second half of a span twice
// its own value.
class clsAccConnectionMultiBeam {
public:
    static constexpr int32_t kFull = 2, kRight = 1, kLeft = -1, kNone = 0;
    static constexpr int32_t kMaxLevel = 5;

    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    // A chord's value in 128th notes by its flags alone: 16 for one flag
    // down to 1 for five; 0 for any other count.
    static int32_t Flag2Time(int32_t flags);
    // -1 when flagtime lies in the second half of a span of two values of
    // flags, else 1. Raises division by zero for a count outside 1 to 5.
    static int32_t FlagTime2Direction(int32_t flags, int32_t flagtime);
    void Run(clsAccConnection& AccConn);
};

// One secondary beam of a level: from left to right in page units of the
// unstretched bar (XunitsInMeasure, 50 beyond a chord for a partial beam).
struct BeamSegment {
    double left, right;
};

// The segments of beam level 2 to 5 of a group, from its chords' modes, in
// chord order.
std::vector<BeamSegment> beamSegments(const clsAccConnection& group, int32_t level);

} // namespace vl
