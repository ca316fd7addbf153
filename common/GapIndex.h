#pragma once
#include <cstdint>
#include <memory>

namespace common {

// An index of the free gaps of one block-pool arena, so that first fit finds
// the lowest header whose gap is large enough without walking every header.
// The arena is cut into groups of a fixed power-of-two size; for each group
// the index keeps the offset of the first header that starts in it, and a
// tree over the groups keeps, at every node, the largest gap behind any
// header of the groups below it. The headers themselves stay in the arena:
// the owner walks the few headers of one group when a group's largest gap
// has to be worked out again.
class GapIndex {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // False when the memory for the index cannot be had.
    bool initialise(std::uint32_t arenaSize);

    std::uint32_t groupOf(std::uint32_t offset) const { return offset >> groupShift_; }
    std::uint32_t groupEnd(std::uint32_t group) const;

    // The first header starting in a group, or kNone.
    std::uint32_t firstHeader(std::uint32_t group) const { return firstHeader_[group]; }
    void setFirstHeader(std::uint32_t group, std::uint32_t offset) { firstHeader_[group] = offset; }

    // The lowest group that holds a gap of at least need bytes, or kNone.
    std::uint32_t lowestGroupWith(std::uint64_t need) const;
    std::uint32_t largestGapIn(std::uint32_t group) const { return largest_[leaves_ + group]; }
    void setLargestGap(std::uint32_t group, std::uint32_t gap);

private:
    std::uint32_t groupShift_ = 0;
    std::uint32_t arenaSize_ = 0;
    std::uint32_t leaves_ = 0;
    std::unique_ptr<std::uint32_t[]> firstHeader_;
    // A complete binary tree in an array: node 1 is the root, node i has
    // children 2i and 2i + 1, and the leaves (one per group) start at leaves_.
    std::unique_ptr<std::uint32_t[]> largest_;
};

} // namespace common
