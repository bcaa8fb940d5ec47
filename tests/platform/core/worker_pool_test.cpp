// The desktop's worker pool: as many workers as the cores the process may use allow, each below
// the main thread's priority.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>

#include "platform/core/background_jobs.h"
#include "platform/core/thread_priority.h"
#include "platform/core/usable_cores.h"

namespace velmora {
namespace {

TEST(WorkerPool, LeavesTheMainThreadACoreButHasAtLeastOneWorkerAndAtMostFour) {
    struct Case {
        unsigned cores, workers;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {15, 4}, {64, 4}};
    for (const Case& c : cases) EXPECT_EQ(WorkerCountFor(c.cores), c.workers) << c.cores;
}

TEST(WorkerPool, ATaskSetOfOneCoreIsOneUsableCore) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned pinned = UsableCores();
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(pinned, 1u);
    EXPECT_LE(UsableCores(), unsigned(CPU_COUNT(&all)));
}

TEST(WorkerPool, WorkersRunBelowTheMainThread) {
    std::atomic<int> workerNice{-100};
    SharedBackgroundJobs().Post([&] { workerNice = ThreadNiceness(); });
    SharedBackgroundJobs().WaitIdle();
    const int main = ThreadNiceness();
    // A main thread already at the lowest priority leaves nothing lower to go to.
    EXPECT_EQ(workerNice.load(), std::min(19, main + WORKER_NICENESS));
}

}  // namespace
}  // namespace velmora
