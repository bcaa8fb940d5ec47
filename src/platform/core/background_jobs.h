#pragma once
// Work that can wait (encoding a photo, rasterising the next scene's art, decoding music,
// writing a device file) goes through this one seam instead of starting threads of its own.
// The desktop runs the jobs on a few worker threads; a platform without threads (the browser
// build, which must run on any static host) runs them on the main thread between frames. So a
// job must never wait for the main thread, and whoever wants a job's result polls for it from
// frame to frame (it may be ready at once, or frames later), or calls WaitIdle: blocking on a
// job's future alone would wait for ever where the main thread is the only thread.
#include <functional>

namespace velmora {

class BackgroundJobs {
  public:
    virtual ~BackgroundJobs() = default;
    // Runs job once, later: on a worker, or on the main thread between frames where there are
    // no threads. Jobs may run in any order and at the same time as each other.
    virtual void Post(std::function<void()> job) = 0;
    // Returns once every job posted before the call has finished (where there are no threads,
    // by running them all now).
    virtual void WaitIdle() = 0;
    // The threads that run the jobs; 0 where they run on the main thread between frames.
    virtual unsigned Workers() const = 0;
};

// The process's jobs; made on first use, its workers finish every posted job at exit. On the
// desktop they are WorkerCountFor(UsableCores()) threads, each below the main thread's priority
// (thread_priority.h).
BackgroundJobs& SharedBackgroundJobs();

// Workers for a process that may use this many cores: one less, to leave the main thread a
// core, but at least one and at most four (a long photo encode then does not hold up the next
// scene's art, and more would only take turns).
unsigned WorkerCountFor(unsigned usableCores);

}  // namespace velmora
