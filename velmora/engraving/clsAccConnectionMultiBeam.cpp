/*
 * Marks on each chord, for beam levels 2 and up, whether its beam there joins the next chord
 * (kFull) or is a short stub to the right or left; beamSegments turns one level's marks into x
 * ranges. A level the chord shares with its next neighbour is full. Levels beyond both neighbours
 * point towards the neighbour with more levels. When both neighbours have as many, the chord's
 * place in the group's time decides.
 */
#include "velmora/engraving/clsAccConnectionMultiBeam.h"

#include "velmora/engraving/clsAccConnection.h"
#include "velmora/model/clsAccoord.h"

#include "platform/lang/Numeric.h"
#include "platform/lang/RuntimeError.h"

#include <algorithm>

namespace vl {

namespace {

constexpr double kPartialBeam = 50;

// A chord has beam levels up to its flag count; a count from a document
// beyond the levels a chord holds is taken as the deepest level.
int32_t flagsOf(const clsAccoord& chord) {
    return std::clamp(chord.FlagCount(), 0, clsAccConnectionMultiBeam::kMaxLevel);
}

void setModes(clsAccoord& chord, int32_t fromLevel, int32_t toLevel, int32_t mode) {
    for (int32_t level = std::max(fromLevel, 2); level <= toLevel; ++level) chord.BeamMode(level, mode);
}

} // namespace

// A chord's length in 128th notes from its flag count: one flag is 16 and five is 1, while any
// other count gives 0.
int32_t clsAccConnectionMultiBeam::Flag2Time(int32_t flags) {
    switch (flags) {
    case 1: return 16;
    case 2: return 8;
    case 3: return 4;
    case 4: return 2;
    case 5: return 1;
    default: return 0;
    }
}

int32_t clsAccConnectionMultiBeam::FlagTime2Direction(int32_t flags, int32_t flagtime) {
    const int32_t value = Flag2Time(flags);
    if (value == 0) platform::raiseError(platform::ErrDivisionByZero);
    // For example two flags (value 8) at time 8: 8 mod 16 is 8, so the stub points left; at time 0
    // or 16 it points right.
    return platform::Mod(flagtime, 2 * value) >= value ? kLeft : kRight;
}

void clsAccConnectionMultiBeam::Run(clsAccConnection& AccConn) {
    const int32_t n = AccConn.GetAccoordCount();
    for (int32_t i = 1; i <= n; ++i) AccConn.GetAccoordItem(i)->ClearBeamModes();
    if (n < 2) return;
    auto flags = [&](int32_t i) { return flagsOf(*AccConn.GetAccoordItem(i)); };
    auto chord = [&](int32_t i) -> clsAccoord& { return *AccConn.GetAccoordItem(i); };

    setModes(chord(1), 2, Min(flags(1), flags(2)), kFull);
    setModes(chord(1), flags(2) + 1, flags(1), kRight);
    setModes(chord(n), flags(n - 1) + 1, flags(n), kLeft);

    // Counted in 128th notes from the start of the group.
    int32_t time = Flag2Time(flags(1));
    for (int32_t i = 2; i <= n - 1; ++i) {
        const int32_t fp = flags(i - 1), fc = flags(i), fn = flags(i + 1);
        setModes(chord(i), 2, Min(fc, fn), kFull);
        // For example fp 2, fc 3, fn 1: level 2 comes from the previous chord's full beam, and
        // level 3 gets a stub to the left.
        if (fp > fn) setModes(chord(i), fp + 1, fc, kLeft);
        if (fp < fn) setModes(chord(i), fn + 1, fc, kRight);
        if (fp == fn)
            for (int32_t level = std::max(fn + 1, 2); level <= fc; ++level)
                chord(i).BeamMode(level, FlagTime2Direction(fc, time));
        time = platform::addChecked(time, Flag2Time(fc));
    }
}

std::vector<BeamSegment> beamSegments(const clsAccConnection& group, int32_t level) {
    std::vector<BeamSegment> segments;
    const int32_t n = group.GetAccoordCount();
    for (int32_t i = 1; i <= n; ++i) {
        const clsAccoord& chord = *group.GetAccoordItem(i);
        const double x = chord.XunitsInMeasure();
        switch (chord.BeamMode(level)) {
        case clsAccConnectionMultiBeam::kFull:
            // A full beam on the last chord (set by hand) has no next chord
            // to reach; it draws nothing.
            if (i < n) segments.push_back({x, double(group.GetAccoordItem(i + 1)->XunitsInMeasure())});
            break;
        case clsAccConnectionMultiBeam::kRight: segments.push_back({x, x + kPartialBeam}); break;
        case clsAccConnectionMultiBeam::kLeft: segments.push_back({x - kPartialBeam, x}); break;
        default: break;
        }
    }
    return segments;
}

} // namespace vl
