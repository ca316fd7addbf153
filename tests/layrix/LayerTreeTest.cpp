/*
 * Exercises the Compositor's layer tree and the containers under it: layer identifiers and their
 * reuse, sibling order by priority, removal and reparenting, locks, the parent checks, positions,
 * and how unknown layer or bitmap identifiers are handled. Each TreeFixture test builds a fresh
 * Compositor next to a RecordingMessageService, so a test can count the message boxes the code
 * shows and read their text and caption. The remaining tests drive BitmapTable, the child lists'
 * growth, clsDWordArray's range checks and ordering, and the order in which the compositor writes
 * debug-log records.
 */
#include "layrix/BitmapTable.h"
#include "layrix/Compositor.h"

#include "common/DebugLog.h"
#include "platform/lang/MessageService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <string>
#include <vector>

using namespace layrix;

namespace {

// Declared before the compositor, the message recorder is built before it and destroyed after it,
// so it sees every message the compositor shows.
struct TreeFixture : ::testing::Test {
    platform::RecordingMessageService messages;
    Compositor lx;

    // Returns the child identifiers in the tree's sibling order, which the priority tests compare
    // as whole vectors.
    std::vector<std::int32_t> childrenOf(std::int32_t id) { return lx.tree().children(id); }
};

} // namespace

// Identifiers 1, 2 and 3 are handed out, then 1 and 2 are freed. Freed identifiers come back
// last-in first-out, so 2 returns before 1, and only then does the counter move on to 4.
TEST_F(TreeFixture, LayerIdsCountUpAndComeBackLastFreedFirst) {
    EXPECT_EQ(lx.AddLayerGroup(), 1);
    EXPECT_EQ(lx.AddLayerGroup(), 2);
    EXPECT_EQ(lx.AddLayerGroup(), 3);
    lx.RemoveLayer(1);
    lx.RemoveLayer(2);
    EXPECT_EQ(lx.AddLayerGroup(), 2);
    EXPECT_EQ(lx.AddLayerGroup(), 1);
    EXPECT_EQ(lx.AddLayerGroup(), 4);
    EXPECT_EQ(lx.StatisticsGetLayerCount(), 5); // the root and four layers
}

TEST_F(TreeFixture, SiblingsStandInPriorityOrderLatestLast) {
    std::int32_t a = lx.AddLayerGroup();
    std::int32_t b = lx.AddLayerGroup();
    std::int32_t c = lx.AddLayerGroup();
    lx.SetLayerPriorityWithinParent(a, 5);
    lx.SetLayerPriorityWithinParent(b, 0);
    lx.SetLayerPriorityWithinParent(c, 5);
    // b has priority 0 and goes first. a and c both have 5, and a was placed first, so it stands
    // before c.
    EXPECT_EQ(childrenOf(0), (std::vector<std::int32_t>{b, a, c}));
    lx.SetLayerPriorityWithinParent(a, 5); // same value: behind its equals
    EXPECT_EQ(childrenOf(0), (std::vector<std::int32_t>{b, c, a}));
    std::int32_t d = lx.AddLayerGroup(); // priority 0 joins before the fives
    EXPECT_EQ(childrenOf(0), (std::vector<std::int32_t>{b, d, c, a}));
    EXPECT_EQ(lx.GetLayerPriorityWithinParent(c), 5);
}

TEST_F(TreeFixture, RemovedLayerHandsItsChildrenToItsParent) {
    std::int32_t parent = lx.AddLayerGroup();
    std::int32_t other = lx.AddLayerGroup();
    lx.SetLayerPriorityWithinParent(other, 2);
    std::vector<std::int32_t> kids;
    // The kids get priorities 3, 1, 0 and 2 in that order, so kids[2] has 0, kids[1] has 1,
    // kids[3] has 2 and kids[0] has 3.
    for (std::int32_t priority : {3, 1, 0, 2}) {
        std::int32_t kid = lx.AddLayerGroup();
        lx.SetLayerParent(kid, parent);
        lx.SetLayerPriorityWithinParent(kid, priority);
        kids.push_back(kid);
    }
    lx.RemoveLayer(parent);
    EXPECT_FALSE(lx.HasLayer(parent));
    // After the removal the kids join the root sorted by priority. other, already there with
    // priority 2, stays ahead of kids[3], which arrives with the same 2.
    EXPECT_EQ(childrenOf(0), (std::vector<std::int32_t>{kids[2], kids[1], other, kids[3], kids[0]}));
}

TEST_F(TreeFixture, LocksGuardTheLayerAndEverythingBelow) {
    std::int32_t grand = lx.AddLayerGroup();
    std::int32_t parent = lx.AddLayerGroup();
    std::int32_t child = lx.AddLayerGroup();
    lx.SetLayerParent(parent, grand);
    lx.SetLayerParent(child, parent);
    // The lock on grand covers parent and child below it, so the two removal calls after it are
    // refused without any message.
    ASSERT_TRUE(lx.LockLayer(grand, u""));
    lx.RemoveLayer(child);
    lx.RemoveAllSubLayers(parent);
    EXPECT_TRUE(lx.HasLayer(child));
    EXPECT_TRUE(lx.HasLayer(parent));

    EXPECT_FALSE(lx.LockLayer(grand, u"x")); // already locked
    EXPECT_FALSE(lx.UnlockLayer(grand, u"b")); // wrong word
    EXPECT_TRUE(lx.UnlockLayer(grand, u"")); // the empty password locks with word 1
    EXPECT_FALSE(lx.UnlockLayer(grand, u"")); // no longer locked
    EXPECT_TRUE(lx.LockLayer(999, u"x")); // unknown layers answer true
    EXPECT_TRUE(lx.UnlockLayer(999, u"x"));
    lx.RemoveLayer(child);
    EXPECT_FALSE(lx.HasLayer(child));
}

TEST_F(TreeFixture, PasswordIsAGuardNotASecret) {
    std::int32_t layer = lx.AddLayerGroup();
    ASSERT_TRUE(lx.LockLayer(layer, u"ab"));
    // 'a' + 'b' and 'b' + 'a' both come to 97 + 98 = 195, so either order of the letters unlocks.
    EXPECT_TRUE(lx.UnlockLayer(layer, u"ba")); // the same sum of code units
}

TEST_F(TreeFixture, RemoveAllSubLayersKeepsLockedChildrenWithTheirSubtrees) {
    std::int32_t page = lx.AddLayerGroup();
    std::int32_t locked = lx.AddLayerGroup();
    std::int32_t under = lx.AddLayerGroup();
    std::int32_t plain = lx.AddLayerGroup();
    std::int32_t plainChild = lx.AddLayerGroup();
    lx.SetLayerParent(locked, page);
    lx.SetLayerParent(under, locked);
    lx.SetLayerParent(plain, page);
    lx.SetLayerParent(plainChild, plain);
    lx.LockLayer(locked, u"pw");
    // Only unlocked children are removed, together with their subtrees. The locked child keeps its
    // own child.
    lx.RemoveAllSubLayers(page);
    EXPECT_EQ(childrenOf(page), (std::vector<std::int32_t>{locked}));
    EXPECT_EQ(childrenOf(locked), (std::vector<std::int32_t>{under}));
    EXPECT_FALSE(lx.HasLayer(plain));
    EXPECT_FALSE(lx.HasLayer(plainChild));
}

TEST_F(TreeFixture, CyclesRootMovesAndRemovedParentsAreRefused) {
    std::int32_t a = lx.AddLayerGroup();
    std::int32_t b = lx.AddLayerGroup();
    std::int32_t gone = lx.AddLayerGroup();
    lx.SetLayerParent(b, a);
    lx.RemoveLayer(gone);
    lx.SetLayerParent(a, b); // would close a cycle
    lx.SetLayerParent(a, a);
    lx.SetLayerParent(0, a); // the root has no parent
    lx.SetLayerParent(b, gone); // a removed layer cannot adopt
    lx.RemoveLayer(0); // the scene stays
    // Every refused call left the tree as it was after b was given parent a.
    EXPECT_EQ(childrenOf(0), (std::vector<std::int32_t>{a}));
    EXPECT_EQ(childrenOf(a), (std::vector<std::int32_t>{b}));
    EXPECT_TRUE(lx.HasLayer(0));
}

TEST_F(TreeFixture, MovingALayerMovesItsSubtree) {
    std::int32_t parent = lx.AddLayerGroup();
    std::int32_t child = lx.AddLayerGroup();
    lx.SetLayerParent(child, parent);
    // Positions are relative to the parent, so child keeps x 3 while parent moves.
    lx.MoveLayer(child, 3, 4);
    lx.MoveLayerDelta(parent, 10, 0);
    lx.SetViewportOrigin(100, 50);
    EXPECT_EQ(lx.GetLayerXpos(child), 3);
    // Position within the control adds the ancestors' offsets and subtracts the viewport origin:
    // 10 + 3 - 100 = -87.
    EXPECT_EQ(lx.GetLayerXposWithinControl(child), 10 + 3 - 100);
    EXPECT_EQ(lx.GetLayerYposWithinControl(child), 4 - 50);
    EXPECT_EQ(lx.GetLayerXpos(0), -100);
}

TEST_F(TreeFixture, UnknownLayerIdsAreIgnored) {
    lx.MoveLayer(7, 5, 5);
    lx.SetLayerSize(-3, 5, 5);
    EXPECT_EQ(lx.GetLayerXpos(7), 0);
    EXPECT_EQ(lx.GetLayerWidth(-3), 0);
    EXPECT_EQ(lx.GetLayerVisibility(7), 0);
    // Unknown layer identifiers produce no message, unlike the bad bitmap identifiers in the next
    // test.
    EXPECT_EQ(messages.count(), 0u);
}

TEST_F(TreeFixture, BadBitmapIdsShowTheListMessageAndChangeNothing) {
    std::int32_t bitmap = lx.CreateBitmap(4, 4);
    std::int32_t layer = lx.AddLayer(bitmap + 5);
    EXPECT_GT(layer, 0); // never the root's LayerID
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "Invalid position in GetAt(position)");
    EXPECT_EQ(messages.last().caption, "clsPtrArray");
    EXPECT_EQ(lx.GetLayerWidth(layer), 0);
    EXPECT_EQ(lx.GetBitmapWidth(-1), 0);
    EXPECT_FALSE(lx.SetBitmapEffectParameter(0, 1, 4));
    // The bad lookups made after AddLayer bring the count to three.
    EXPECT_EQ(messages.count(), 3u);

    lx.SetLayerBitmap(layer, bitmap);
    lx.RemoveBitmap(bitmap);
    EXPECT_EQ(lx.GetLayerWidth(layer), 0); // a removed bitmap acts as none
    // Bitmap identifiers are not reused: the next one follows the removed bitmap's.
    EXPECT_EQ(lx.CreateBitmap(1, 1), bitmap + 1);
}

// Identifiers are never handed out twice, yet a program that makes and
// removes bitmaps all the time holds memory only for those alive.
TEST(BitmapTableTest, RemovedBitmapsCostNothingOnceTheirPageIsEmptyAndIdsStayUnique) {
    BitmapTable table;
    auto bitmap = [] { return std::make_unique<Bitmap24>(2, 2); };
    const std::int32_t kept = table.add(bitmap()); // alive throughout, as a glyph is
    std::int32_t removed = -1;
    for (int round = 0; round < 10; ++round) {
        std::vector<std::int32_t> made;
        // Each round hands out exactly one page's worth of identifiers and then removes them all.
        for (std::uint32_t i = 0; i < BitmapTable::kPageSize; ++i) made.push_back(table.add(bitmap()));
        for (std::int32_t id : made) table.remove(id);
        // Keeps the first identifier of the last round, which is removed by now.
        removed = made.front();
    }
    // count() counts every identifier ever handed out, not just the live ones: 1 kept + 10 rounds
    // of a page each.
    EXPECT_EQ(table.count(), 1 + 10 * BitmapTable::kPageSize);
    EXPECT_LE(table.pagesHeld(), 2u) << "the kept bitmap's page and the one being filled";
    EXPECT_NE(table.find(kept), nullptr);
    EXPECT_EQ(table.find(removed), nullptr);
    // Removing an identifier a second time must leave the lookups and the next identifier
    // unchanged.
    table.remove(removed);
    EXPECT_EQ(table.find(-1), nullptr);
    // count() is one past the highest identifier handed out so far, so looking it up finds
    // nothing.
    EXPECT_EQ(table.find(std::int32_t(table.count())), nullptr);
    EXPECT_EQ(table.add(bitmap()), std::int32_t(1 + 10 * BitmapTable::kPageSize)) << "never an old identifier";
}

TEST_F(TreeFixture, HundredthChildGrowsTheListsByAThousand) {
    std::int32_t parent = lx.AddLayerGroup();
    LayerSlot* slot = lx.tree().slotOf(parent);
    for (int i = 0; i < 99; ++i) lx.SetLayerParent(lx.AddLayerGroup(), parent);
    // Ninety-nine children still fit in the first room of 100.
    EXPECT_EQ(slot->childBlocks.capacity(), 100u);
    lx.SetLayerParent(lx.AddLayerGroup(), parent);
    // The hundredth child adds 1000 at once to both parallel lists, giving 1100.
    EXPECT_EQ(slot->childBlocks.capacity(), 1100u);
    EXPECT_EQ(slot->childSlots.capacity(), 1100u);
    EXPECT_EQ(slot->childBlocks.count(), 100u);
}

TEST(PoolArrayTest, OutOfRangePositionsShowTheMessageAndTouchNothing) {
    platform::RecordingMessageService messages;
    clsDWordArray words;
    words.Add(4);
    // A read out of range answers 0 and shows the first of the three messages.
    EXPECT_EQ(words.GetAt(1), 0u);
    words.SetAt(3, 9);
    // Removing two entries from position 0 runs past the single entry, so the call shows a message
    // and removes nothing.
    words.RemoveAt(0, 2);
    ASSERT_EQ(messages.count(), 3u);
    EXPECT_EQ(messages.boxes()[1].text, "Invalid position in SetAt(position,value)");
    EXPECT_EQ(messages.last().text, "Invalid position in RemoveAt(position,count)");
    EXPECT_EQ(messages.last().caption, "clsDWordArray");
    EXPECT_EQ(words.GetAt(0), 4u);
}

// Insertions and removals anywhere, in runs that empty the array from the
// front and fill it again from the back, keep the order a plain vector keeps
// and grow the room only as the count demands.
TEST(PoolArrayTest, EntriesKeepTheirOrderWhereverTheyComeAndGo) {
    clsDWordArray words;
    std::vector<std::uint32_t> expected;
    std::uint32_t seed = 7;
    // A linear congruential generator with a fixed seed, so every run takes the same steps. The
    // low byte is dropped before taking the remainder.
    auto random = [&seed](std::uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    std::uint32_t expectedCapacity = clsDWordArray::kInitialCapacity;
    for (std::uint32_t step = 0; step < 6000; ++step) {
        // Steps 0-1499 and 3000-4499 remove with 30% chance. Steps 1500-2999 and 4500-5999 remove
        // with 70%, which drains the array toward empty.
        const std::uint32_t phase = step / 1500 % 2; // filling, then mostly emptying
        const std::uint32_t size = std::uint32_t(expected.size());
        if (size > 0 && random(100) < (phase ? 70u : 30u)) {
            // A third of removals take from the front. count is 1 to 3, capped by the entries left
            // after position.
            const std::uint32_t position = random(3) == 0 ? 0 : random(size);
            const std::uint32_t count = 1 + random(std::min(size - position, 3u));
            words.RemoveAt(position, count);
            expected.erase(expected.begin() + position, expected.begin() + position + count);
        } else {
            const std::uint32_t pick = random(3);
            const std::uint32_t position = pick == 0 ? 0 : pick == 1 ? size : random(size + 1);
            // Models the growth rule: room grows by kGrowth as soon as the insert would leave no
            // free slot, and it never shrinks when entries go.
            if (size + 1 >= expectedCapacity) expectedCapacity += clsDWordArray::kGrowth;
            ASSERT_TRUE(words.InsertAt(position, step));
            expected.insert(expected.begin() + position, step);
        }
        ASSERT_EQ(words.count(), expected.size()) << "step " << step;
        ASSERT_EQ(words.capacity(), expectedCapacity) << "step " << step;
        // Compares every entry after every step, so a single misplaced shift fails at the step
        // that caused it.
        ASSERT_TRUE(std::equal(words.begin(), words.end(), expected.begin(), expected.end())) << "step " << step;
    }
    for (std::uint32_t k = 0; k < words.count(); ++k) EXPECT_EQ(words.GetAt(k), expected[k]);
}

namespace {

// Writes each text record as "tag class text" and each value record as value, separator and tag
// joined, so record order can be compared as plain strings.
struct Collector : common::DebugLogger {
    explicit Collector(std::vector<std::string>& out) : lines(out) {}
    void open(std::string_view) override {}
    void text(std::string_view tag, std::string_view cls, std::string_view text) override {
        lines.push_back(std::string(tag) + " " + std::string(cls) + " " + std::string(text));
    }
    void value(std::int32_t v, std::string_view sep, std::string_view tag) override {
        lines.push_back(std::to_string(v) + std::string(sep) + std::string(tag));
    }
    std::vector<std::string>& lines;
};

} // namespace

TEST(CompositorLog, RecordsComeBeforeTheArgumentsAreTested) {
    std::vector<std::string> lines;
    // The creator has to be set before DebugLogOpen so that the opened log writes into lines.
    common::DebugLogSetCreator([&] { return std::make_unique<Collector>(lines); });
    common::DebugLogOpen();
    {
        Compositor lx("Layrix#1");
        lx.AddLayerGroup();
        // Layer 42 does not exist, yet its identifier and both coordinates are still logged, which
        // shows the records are written before the arguments are checked.
        lx.MoveLayer(42, 3, -4);
        lx.SetLayerParent(1, 0);
        lx.ClearLayers();
    }
    common::DebugLogRelease();
    common::DebugLogSetCreator({});
    std::vector<std::string> expected{
        "1-CL", "42-MOV", "3-", "-4-", "1-SLP", "0-", "Layrix#1 CLayrixCtrl ClearLayers", "0-RAllL", "1-RL"};
    // Later records, such as those written as the compositor is destroyed, are allowed, so only
    // the first nine lines are compared.
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9), expected);
}
