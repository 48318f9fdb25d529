/*
 * Drives TNotifyChangeManager through its change and done callbacks and checks the order in which
 * queued ids are delivered. QueueNotifyChange delivers at once when no run is active; a call made
 * from inside a callback only appends, and the active run or the next outer call picks the item
 * up. Most tests record the delivered ids or count the done calls and compare them with the
 * expected run.
 */
#include "model/NotifyChangeManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {
struct Recorder {
    TNotifyChangeManager manager;
    std::vector<int32_t> delivered;
    int done = 0;
    Recorder() {
        // The lambda holds this, so a Recorder must stay where it was built; a copy would still
        // count into the old object.
        manager.SetOnDone([this] { ++done; });
    }
};
} // namespace

TEST(NotifyChangeManager, NestedNotificationsAreQueuedNotNested) {
    for (const bool skip : {true, false}) {
        Recorder r;
        int depth = 0, maxDepth = 0;
        r.manager.SetOnChange([&](int32_t id) {
            maxDepth = std::max(maxDepth, ++depth);
            r.delivered.push_back(id);
            // Queues only on the first delivery: without the size check, the pass with skip false
            // would queue another 5 for each 5 delivered and never end.
            if (id == 5 && r.delivered.size() == 1) {
                r.manager.QueueNotifyChange(6, true, skip);
                r.manager.QueueNotifyChange(5, true, skip); // 5 is still at the head while its handler runs
            }
            --depth;
        });
        r.manager.QueueNotifyChange(5, true, false);
        EXPECT_EQ(r.delivered, skip ? std::vector<int32_t>({5, 6}) : std::vector<int32_t>({5, 6, 5})) << skip;
        EXPECT_EQ(maxDepth, 1);
        EXPECT_EQ(r.done, 1);
        EXPECT_TRUE(r.manager.PendingItems().empty());
    }
}

TEST(NotifyChangeManager, WithoutHandlerItemsDrainAndDoneRuns) {
    Recorder r;
    r.manager.QueueNotifyChange(1, true, false);
    EXPECT_EQ(r.done, 1);
    EXPECT_TRUE(r.manager.PendingItems().empty());
}

TEST(NotifyChangeManager, NotificationFromDoneWaitsForTheNextCall) {
    Recorder r;
    r.manager.SetOnChange([&](int32_t id) { r.delivered.push_back(id); });
    bool queuedFromDone = false;
    r.manager.SetOnDone([&] {
        ++r.done;
        if (!queuedFromDone) {
            queuedFromDone = true;
            r.manager.QueueNotifyChange(9, false, false);
        }
    });
    r.manager.QueueNotifyChange(1, true, false);
    EXPECT_EQ(r.delivered, std::vector<int32_t>({1}));
    ASSERT_EQ(r.manager.PendingItems().size(), 1u);
    // 9 has been waiting since the last done call, so it goes out ahead of 2.
    r.manager.QueueNotifyChange(2, true, false);
    EXPECT_EQ(r.delivered, std::vector<int32_t>({1, 9, 2}));
}

TEST(NotifyChangeManager, OverrideMarksItemsAsNotUserActions) {
    Recorder r;
    r.manager.SetOnChange([&](int32_t) {
        r.manager.SetNoUserActionOverride(true);
        r.manager.QueueNotifyChange(2, true, false);
        EXPECT_FALSE(r.manager.PendingItems().back().IsUserAction);
        r.manager.SetNoUserActionOverride(false);
        r.manager.QueueNotifyChange(3, true, false);
        EXPECT_TRUE(r.manager.PendingItems().back().IsUserAction);
        // Dropping the handler lets 2 and 3 drain unseen; left in place it would queue two more
        // items for every one delivered.
        r.manager.SetOnChange({});
    });
    r.manager.QueueNotifyChange(1, true, false);
}

TEST(NotifyChangeManager, RaisingHandlerLosesOnlyItsOwnItem) {
    Recorder r;
    r.manager.SetOnChange([&](int32_t id) {
        r.delivered.push_back(id);
        if (id == 1) {
            r.manager.QueueNotifyChange(2, true, false);
            throw std::runtime_error("handler failed");
        }
    });
    // The exception passes through QueueNotifyChange to the caller and ends the run before the
    // done callback.
    EXPECT_THROW(r.manager.QueueNotifyChange(1, true, false), std::runtime_error);
    EXPECT_EQ(r.done, 0);
    ASSERT_EQ(r.manager.PendingItems().size(), 1u); // item 1 is gone, 2 waits
    r.manager.QueueNotifyChange(3, true, false);    // a new run starts: not stuck in progress
    EXPECT_EQ(r.delivered, std::vector<int32_t>({1, 2, 3}));
    EXPECT_EQ(r.done, 1);
}
