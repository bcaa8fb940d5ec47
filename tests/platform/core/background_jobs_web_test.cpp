// The browser's jobs wait for the main loop: a slice of each frame runs them, at least one a
// frame, and WaitIdle runs every one still waiting, those posted by jobs included.
#include "platform/core/background_jobs_web.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// After a long frame the jobs wait one frame, never two in a row: a photo's encoding is not
// added to the frame that read it back, and a run of long frames still moves the queue.
TEST(MainThreadJobs, ALongFrameLeavesTheJobsToTheNextButTheQueueMovesEveryOtherFrame) {
    struct Case {
        std::vector<bool> longFrames;
        std::vector<size_t> ranAfterEach;
    };
    const Case cases[] = {
        {{false, false}, {1, 2}},
        {{true, false}, {0, 1}},
        {{true, true, true, true}, {0, 1, 1, 2}},
        {{false, true, true}, {1, 1, 2}},
    };
    for (const Case& c : cases) {
        RunBackgroundJobsSlice(milliseconds(0));  // a frame that waited before this case ends it
        size_t ran = 0;
        for (int i = 0; i < 4; ++i) SharedBackgroundJobs().Post([&ran] { ++ran; });
        std::vector<size_t> seen;
        for (bool isLong : c.longFrames) {
            RunBackgroundJobsSlice(milliseconds(0), isLong);
            seen.push_back(ran);
        }
        EXPECT_EQ(seen, c.ranAfterEach) << "frames: " << testing::PrintToString(c.longFrames);
        SharedBackgroundJobs().WaitIdle();
    }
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

TEST(MainThreadJobs, TheAfterEachJobHookRunsAfterEveryJobThatRan) {
    std::vector<std::string> seen;
    SetAfterEachBackgroundJob([&seen] { seen.push_back("after"); });
    for (int i = 0; i < 2; ++i)
        SharedBackgroundJobs().Post([&seen, i] { seen.push_back("job " + std::to_string(i)); });
    RunBackgroundJobsSlice(milliseconds(0));
    EXPECT_EQ(seen, (std::vector<std::string>{"job 0", "after"}));
    SharedBackgroundJobs().WaitIdle();
    RunBackgroundJobsSlice(milliseconds(0));  // nothing waiting: no job, no hook
    EXPECT_EQ(seen, (std::vector<std::string>{"job 0", "after", "job 1", "after"}));
    SetAfterEachBackgroundJob(nullptr);
    SharedBackgroundJobs().Post([&seen] { seen.push_back("job 2"); });
    SharedBackgroundJobs().WaitIdle();
    EXPECT_EQ(seen.back(), "job 2") << "without a hook a job runs alone";
}

}  // namespace
}  // namespace velmora
