/*
 * Tests ChangeEvent. Listeners join with Connect and leave when their Connection is destroyed or
 * disconnected, Raise calls them in the order they joined, and changes made during a raise behave
 * as the second test shows.
 */
#include "velmora/services/ChangeEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using vl::ChangeEvent;

TEST(ChangeEvent, ReachesListenersInOrderUntilTheirConnectionEnds) {
    ChangeEvent<std::string> event;
    std::vector<std::string> seen;
    auto a = event.Connect([&](const std::string& s) { seen.push_back("a:" + s); });
    {
        // b leaves at the end of this block, so only a hears ENG.
        auto b = event.Connect([&](const std::string& s) { seen.push_back("b:" + s); });
        event.Raise("NL");
    }
    event.Raise("ENG");
    EXPECT_EQ(seen, (std::vector<std::string>{"a:NL", "b:NL", "a:ENG"}));
}

TEST(ChangeEvent, ListenersMayLeaveOrJoinWhileItIsRaised) {
    ChangeEvent<> event;
    std::vector<std::string> seen;
    // Held in optionals so a listener can end them with reset.
    std::optional<ChangeEvent<>::Connection> second;
    std::optional<ChangeEvent<>::Connection> late;
    auto first = event.Connect([&] {
        seen.push_back("first");
        second.reset(); // leaves before its turn: it is not called
        late = event.Connect([&] { seen.push_back("late"); });
    });
    second = event.Connect([&] { seen.push_back("second"); });
    event.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));

    // A connection that outlives its event disconnects harmlessly.
    auto orphan = std::make_unique<ChangeEvent<>>();
    auto connection = orphan->Connect([] {});
    orphan.reset();
    // Disconnect runs after the event is gone, and the test passes if this returns.
    connection.Disconnect();
}
