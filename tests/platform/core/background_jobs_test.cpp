/*
 * Checks the shared job queue where jobs run on a thread other than the poster's. Each test posts
 * work that writes to its own local variables, then calls WaitIdle before reading them; that call
 * also keeps the captured references valid until the last job is done.
 */
#include "platform/core/background_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace velmora {
namespace {

TEST(BackgroundJobs, WaitIdleReturnsOnlyOnceEveryPostedJobHasRun) {
    std::atomic<int> done{0};
    for (int i = 0; i < 20; ++i) {
        SharedBackgroundJobs().Post([&done] {
            // Makes the jobs slower than the posting loop, so a WaitIdle that returned early would
            // most likely see fewer than 20.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++done;
        });
    }
    SharedBackgroundJobs().WaitIdle();
    EXPECT_EQ(done.load(), 20);
}

TEST(BackgroundJobs, AJobDoesNotRunOnThePostingThread) {
    std::atomic<bool> ranElsewhere{false};
    const auto poster = std::this_thread::get_id();
    SharedBackgroundJobs().Post([&] { ranElsewhere = std::this_thread::get_id() != poster; });
    SharedBackgroundJobs().WaitIdle();
    EXPECT_TRUE(ranElsewhere.load());
}

}  // namespace
}  // namespace velmora
