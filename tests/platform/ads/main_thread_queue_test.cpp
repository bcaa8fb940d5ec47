/*
 * Checks that posted work runs in order on the thread that drains the queue, and not when it is
 * posted. Two tests drain a bare queue by hand; the last lets the fixture's frames do it.
 */
#include "platform/ads/main_thread_queue.h"

#include <gtest/gtest.h>

#include <thread>

#include "ads_fixture.h"

namespace velmora {
namespace {

TEST(MainThreadQueue, EventsFromAnotherThreadRunOnlyAtTheDrainOnTheMainThread) {
    MainThreadQueue queue;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread network([&] {
        for (int i = 0; i < 3; ++i)
            queue.Post([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    // Joining first makes all three posts complete, so the pending count is exact and the vectors
    // can be read without a race.
    network.join();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(queue.Pending(), 3u);
    queue.Drain();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(MainThreadQueue, AnEventPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int runs = 0;
    // The event posts itself again, so a drain that ran until the queue was empty would never
    // return.
    std::function<void()> again = [&] {
        ++runs;
        queue.Post(again);
    };
    queue.Post(again);
    queue.Drain();
    EXPECT_EQ(runs, 1);
    queue.Drain();
    EXPECT_EQ(runs, 2);
}

using SimulatedNetworkTest = testing::AdsFixture;

TEST_F(SimulatedNetworkTest, AnAnswerIsHandledOnTheMainThreadInTheFrameItFallsDue) {
    std::thread::id handledOn;
    bool handled = false;
    ads->network.After(0.5, [&] {
        handledOn = std::this_thread::get_id();
        handled = true;
    });
    // The waits bracket the 0.5 s delay: unhandled at 0.45 s, handled by 0.55 s.
    driver.Seconds(0.45f);
    EXPECT_FALSE(handled);
    driver.Seconds(0.1f);
    EXPECT_TRUE(handled);
    EXPECT_EQ(handledOn, std::this_thread::get_id());
    EXPECT_EQ(ads->queue.Pending(), 0u);
}

}  // namespace
}  // namespace velmora
