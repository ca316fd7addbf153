/*
 * Tests FixedSizePool, which hands out and takes back equal-sized blocks, and newChord, which must
 * give a chord in its first state even when it reuses freed memory.
 */
#include "velmora/model/FixedSizePool.h"
#include "velmora/model/clsAccoord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace vl {
namespace {

// Many objects at once, across several blocks: none overlaps another, each
// is aligned, and what is given back serves the next requests.
TEST(FixedSizePool, HandsOutSeparateAlignedMemoryAndReusesWhatComesBack) {
    constexpr size_t kSize = 200;
    FixedSizePool pool(kSize);
    std::vector<std::byte*> taken;
    for (int i = 0; i < 5000; ++i) {
        auto* memory = static_cast<std::byte*>(pool.take());
        // Every block is aligned for std::max_align_t.
        ASSERT_EQ(reinterpret_cast<uintptr_t>(memory) % alignof(std::max_align_t), 0u);
        // Each block is filled with its own byte, i % 251. The later read of each block's last
        // byte shows that no other block overwrote it.
        std::memset(memory, i % 251, kSize);
        taken.push_back(memory);
    }
    std::vector<std::byte*> sorted = taken;
    std::sort(sorted.begin(), sorted.end());
    // Sorted starts lie at least kSize bytes apart, so no two blocks overlap.
    for (size_t i = 1; i < sorted.size(); ++i) ASSERT_GE(sorted[i] - sorted[i - 1], std::ptrdiff_t(kSize));
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(taken[size_t(i)][kSize - 1], std::byte(i % 251)) << i;

    const std::set<std::byte*> given(taken.begin(), taken.begin() + 100);
    for (std::byte* memory : given) pool.give(memory);
    std::set<std::byte*> again;
    // The next 100 takes return exactly the 100 blocks given back, compared as a set, so their
    // order is not checked.
    for (int i = 0; i < 100; ++i) again.insert(static_cast<std::byte*>(pool.take()));
    EXPECT_EQ(again, given);
}

TEST(FixedSizePool, NewChordIsANewEmptyChord) {
    auto first = newChord();
    first->Constructor(std::make_shared<clsSyncMaatChange>());
    first->AddNoteEx(3, 1);
    first->Lyrics("la");
    first.reset();
    // Whatever memory it gets, the chord has no notes, no lyrics and sign -1, and is held only by
    // this pointer.
    auto chord = newChord(); // perhaps in the first one's memory
    EXPECT_EQ(chord->GetNoteCount(), 0);
    EXPECT_TRUE(chord->Lyrics().empty());
    EXPECT_EQ(chord->SignNr(), -1);
    EXPECT_TRUE(chord->UseStick());
    EXPECT_EQ(chord.use_count(), 1);
}

} // namespace
} // namespace vl
