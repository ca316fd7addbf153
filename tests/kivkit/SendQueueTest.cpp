#include "kivkit/SendQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace kivkit;

// A socket object may send for scripts of two machines in turn: each
// machine's budget counts just its own texts still queued, in queue order,
// whatever the sizes the socket takes at a time, and the bytes leave whole
// and in order across the chunks.
TEST(SendQueue, EachBudgetCountsItsOwnBytesStillQueued) {
    auto* first = new com::MemoryBudget(1 << 20);
    auto* second = new com::MemoryBudget(1 << 20);
    const std::u16string a(kSendChunkBytes + 100, u'a'), b(300, u'\u00e9'), c(2 * kSendChunkBytes + 5, u'c');
    const std::u16string all = a + b + c;
    const std::string expected(all.begin(), all.end());
    // What is left of bytes [from, from + size) once taken bytes have gone.
    const auto left = [](size_t from, size_t size, size_t taken) {
        return from + size - std::clamp(taken, from, from + size);
    };

    for (const size_t step : {size_t(1) << 30, size_t(7919), kSendChunkBytes}) {
        SendQueue queue;
        for (const auto& [budget, text] : {std::pair{first, &a}, std::pair{second, &b}, std::pair{first, &c}}) {
            const com::BudgetScope scope(budget);
            ASSERT_TRUE(queue.append(*text));
        }
        std::string taken;
        while (!queue.empty()) {
            EXPECT_EQ(first->used(),
                      left(0, a.size(), taken.size()) + left(a.size() + b.size(), c.size(), taken.size()));
            EXPECT_EQ(second->used(), left(a.size(), b.size(), taken.size()));
            iovec pieces[4];
            const size_t count = queue.front(pieces);
            std::string offered;
            for (size_t i = 0; i < count; ++i)
                offered.append(static_cast<const char*>(pieces[i].iov_base), pieces[i].iov_len);
            const size_t now = std::min(step, offered.size());
            taken += offered.substr(0, now);
            queue.consume(now);
        }
        EXPECT_TRUE(taken == expected) << step;
        EXPECT_EQ(first->used(), 0u) << step;
        EXPECT_EQ(second->used(), 0u) << step;
    }
    first->release();
    second->release();
}
