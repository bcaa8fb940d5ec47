// Browser form of the background jobs: the page has no threads (so it runs on any static host,
// with no cross-origin isolation). A posted job waits in a queue; the page's main loop gives the
// queue a slice of each frame (RunBackgroundJobsSlice), so a scene that posts the rasters of all
// its art spreads them over the frames that follow instead of paying for them in one.
#include "platform/core/background_jobs_web.h"

#include <deque>

namespace velmora {
namespace {

class MainThreadJobs final : public BackgroundJobs {
  public:
    void Post(std::function<void()> job) override { queue.push_back(std::move(job)); }
    unsigned Workers() const override { return 0; }
    void WaitIdle() override {
        // Jobs may post jobs; those were posted before this returns, so they run too.
        while (RunOne()) {
        }
    }
    void SetAfterEach(std::function<void()> hook) { afterEach = std::move(hook); }
    void RunSlice(std::chrono::steady_clock::duration budget) {
        const auto end = std::chrono::steady_clock::now() + budget;
        // At least one job a frame, so the queue moves however long a job is.
        while (RunOne() && std::chrono::steady_clock::now() < end) {
        }
    }

  private:
    bool RunOne() {
        if (queue.empty()) return false;
        std::function<void()> job = std::move(queue.front());
        queue.pop_front();
        job();
        if (afterEach) afterEach();
        return true;
    }

    std::deque<std::function<void()>> queue;
    std::function<void()> afterEach;
};

MainThreadJobs& TheJobs() {
    static MainThreadJobs jobs;
    return jobs;
}

}  // namespace

BackgroundJobs& SharedBackgroundJobs() { return TheJobs(); }

void SetAfterEachBackgroundJob(std::function<void()> hook) {
    TheJobs().SetAfterEach(std::move(hook));
}

void RunBackgroundJobsSlice(std::chrono::steady_clock::duration budget, bool frameWasLong) {
    static bool waitedLastFrame = false;
    waitedLastFrame = frameWasLong && !waitedLastFrame;
    if (!waitedLastFrame) TheJobs().RunSlice(budget);
}

}  // namespace velmora
