#include "common/GapIndex.h"

#include <algorithm>
#include <new>

namespace common {

namespace {

// Groups of at least 512 bytes, and no more than about 32,768 groups an
// arena: the index of a 1,000,000-byte arena takes about 2 % of it, and a
// group holds at most 32 headers, which is what rebuilding a group's
// largest gap walks.
constexpr std::uint32_t kMinGroupShift = 9;
constexpr std::uint32_t kMaxGroupsShift = 15;

std::uint32_t groupShiftFor(std::uint32_t arenaSize) {
    std::uint32_t shift = kMinGroupShift;
    while ((std::uint64_t{arenaSize} >> shift) > (std::uint64_t{1} << kMaxGroupsShift)) ++shift;
    return shift;
}

} // namespace

bool GapIndex::initialise(std::uint32_t arenaSize) {
    groupShift_ = groupShiftFor(arenaSize);
    arenaSize_ = arenaSize;
    // At most arenaSize groups, so the count fits the arena's own width.
    const auto groups = std::max<std::uint32_t>(
        static_cast<std::uint32_t>((std::uint64_t{arenaSize} + (1u << groupShift_) - 1) >> groupShift_), 1);
    leaves_ = 1;
    while (leaves_ < groups) leaves_ *= 2;
    firstHeader_.reset(new (std::nothrow) std::uint32_t[groups]);
    largest_.reset(new (std::nothrow) std::uint32_t[2 * std::size_t{leaves_}]);
    if (!firstHeader_ || !largest_) return false;
    std::fill_n(firstHeader_.get(), groups, kNone);
    std::fill_n(largest_.get(), 2 * std::size_t{leaves_}, 0u);
    return true;
}

std::uint32_t GapIndex::groupEnd(std::uint32_t group) const {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>((std::uint64_t{group} + 1) << groupShift_, arenaSize_));
}

std::uint32_t GapIndex::lowestGroupWith(std::uint64_t need) const {
    if (largest_[1] < need) return kNone;
    std::uint32_t node = 1;
    while (node < leaves_) node = largest_[2 * node] >= need ? 2 * node : 2 * node + 1;
    return node - leaves_;
}

void GapIndex::setLargestGap(std::uint32_t group, std::uint32_t gap) {
    std::uint32_t node = leaves_ + group;
    largest_[node] = gap;
    for (node /= 2; node >= 1; node /= 2) {
        const std::uint32_t larger = std::max(largest_[2 * node], largest_[2 * node + 1]);
        if (largest_[node] == larger) break; // nothing above changes either
        largest_[node] = larger;
    }
}

} // namespace common
