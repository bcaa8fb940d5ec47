// Browser form of the background jobs: the page has no threads (so it runs on any static host,
// with no cross-origin isolation), so each job runs inline, at the moment it is posted.
#include "platform/core/background_jobs.h"

#include "platform/device/browser_storage.h"

namespace velmora {
namespace {

class InlineJobs final : public BackgroundJobs {
  public:
    void Post(std::function<void()> job) override {
        job();
        // Jobs are where files get written (photos, screenshots): the browser's copy of the
        // data folder follows.
        NoteBrowserStorageWrite();
    }
    void WaitIdle() override {}
};

}  // namespace

BackgroundJobs& SharedBackgroundJobs() {
    static InlineJobs jobs;
    return jobs;
}

}  // namespace velmora
