#pragma once
// Work that can wait (encoding a photo, rasterising the next scene's art, decoding music,
// writing a device file) goes through this one seam instead of starting threads of its own.
// The desktop runs the jobs on a few worker threads; a platform without threads (the browser
// build, which must run on any static host) runs each job inline, at the moment it is posted.
// So a job must never wait for the main thread, and whoever waits for a job's result must also
// accept that it is ready at once.
#include <functional>

namespace velmora {

class BackgroundJobs {
  public:
    virtual ~BackgroundJobs() = default;
    // Runs job once, later, on a worker (or inline where there are no threads). Jobs may run in
    // any order and at the same time as each other.
    virtual void Post(std::function<void()> job) = 0;
    // Returns once every job posted before the call has finished.
    virtual void WaitIdle() = 0;
};

// The process's jobs; made on first use, its workers finish every posted job at exit.
BackgroundJobs& SharedBackgroundJobs();

}  // namespace velmora
