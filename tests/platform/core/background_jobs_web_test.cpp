// The browser's jobs wait for the main loop: a slice of each frame runs them, at least one a
// frame, and WaitIdle runs every one still waiting, those posted by jobs included.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/background_jobs_web.h"

namespace velmora {
namespace {

using std::chrono::milliseconds;

TEST(MainThreadJobs, APostedJobWaitsForTheMainLoopAndEachSliceRunsAtLeastOne) {
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i) SharedBackgroundJobs().Post([&ran, i] { ran.push_back(i); });
    EXPECT_TRUE(ran.empty()) << "a job never runs inside Post";
    RunBackgroundJobsSlice(milliseconds(0));
    EXPECT_EQ(ran, std::vector<int>{0}) << "a spent slice still runs one job";
    RunBackgroundJobsSlice(milliseconds(1000));
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    RunBackgroundJobsSlice(milliseconds(0));  // nothing waiting: nothing to do
    EXPECT_EQ(ran.size(), 3u);
}

TEST(MainThreadJobs, WaitIdleRunsEveryJobWaitingAndTheJobsTheyPost) {
    std::vector<int> ran;
    SharedBackgroundJobs().Post([&ran] {
        ran.push_back(1);
        SharedBackgroundJobs().Post([&ran] { ran.push_back(2); });
    });
    SharedBackgroundJobs().WaitIdle();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace velmora
