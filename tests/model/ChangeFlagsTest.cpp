/*
 * Tests the two change flags. A bar flag (clsSyncMaatChange) can be linked to one score flag
 * (clsSyncMaatGroepChange), and raising the bar flag raises the linked score flag on every such
 * call, even when the bar flag is already up. Lowering the bar flag never lowers the score flag. A
 * second link shows one OK message and moves the link to the new score flag.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/lang/MessageService.h"
#include "velmora/model/ChangeFlags.h"

using namespace vl;

TEST(ChangeFlags, TruePropagatesToTheScoreFalseDoesNot) {
    clsSyncMaatChange unlinked;
    EXPECT_FALSE(unlinked.Change());
    unlinked.Change(true);
    EXPECT_TRUE(unlinked.Change());

    auto score = std::make_shared<clsSyncMaatGroepChange>();
    clsSyncMaatChange bar;
    bar.AddChange(score);
    bar.Change(true);
    EXPECT_TRUE(score->Change());
    bar.Change(false);
    EXPECT_TRUE(score->Change());
    EXPECT_FALSE(bar.Change());

    // Raising an already raised bar flag raises a cleared score flag again.
    bar.Change(true);
    score->Change(false);
    // The score flag is raised again even though the bar flag was already true.
    bar.Change(true);
    EXPECT_TRUE(score->Change());
}

TEST(ChangeFlags, SecondLinkShowsOneMessageAndRelinks) {
    platform::RecordingMessageService messages;
    auto first = std::make_shared<clsSyncMaatGroepChange>();
    auto second = std::make_shared<clsSyncMaatGroepChange>();
    clsSyncMaatChange bar;
    bar.AddChange(first);
    EXPECT_EQ(messages.count(), 0u);
    // Only the second score flag hears a later change; the first one stays false.
    bar.AddChange(second);
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().text, "vl.clsSyncMaatChange AddChange can't do it more than once.");
    EXPECT_EQ(messages.last().caption, "Velmora 2.2");
    EXPECT_EQ(messages.last().style, platform::MbOk);

    bar.Change(true);
    EXPECT_TRUE(second->Change());
    EXPECT_FALSE(first->Change());
}
