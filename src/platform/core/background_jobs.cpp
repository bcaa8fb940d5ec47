// Desktop form of the background jobs: a small pool of worker threads.
#include "platform/core/background_jobs.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/thread_priority.h"
#include "platform/core/usable_cores.h"

namespace velmora {
namespace {

// One mutex guards the queue, the running count and the stopping flag. Workers sleep on wake until
// there is work or the end; WaitIdle sleeps on idle.
class ThreadPoolJobs final : public BackgroundJobs {
  public:
    explicit ThreadPoolJobs(unsigned count) {
        for (unsigned i = 0; i < count; ++i)
            workers.emplace_back([this] {
                RunBelowMainThread();
                Run();
            });
    }

    ~ThreadPoolJobs() override {
        {
            std::lock_guard lock(mutex);
            // Set under the lock, so a worker that has just tested the flag and is about to sleep
            // cannot miss the notice.
            stopping = true;
        }
        wake.notify_all();
        for (auto& worker : workers) worker.join();
    }

    void Post(std::function<void()> job) override {
        {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(job));
        }
        wake.notify_one();
    }

    void WaitIdle() override {
        std::unique_lock lock(mutex);
        // An empty queue is not enough, as the last job may still be running. A job must not call
        // this: it counts as running itself, so the wait would never end.
        idle.wait(lock, [this] { return queue.empty() && running == 0; });
    }

    unsigned Workers() const override { return unsigned(workers.size()); }

  private:
    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) return;  // stopping, and every job is done
            auto job = std::move(queue.front());
            queue.pop_front();
            // Counted under the same lock that took the job, so WaitIdle never sees it in neither
            // place.
            ++running;
            // Released so that other workers can go on and the job itself may call Post.
            lock.unlock();
            job();
            lock.lock();
            --running;
            if (queue.empty() && running == 0) idle.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    unsigned running = 0;
    bool stopping = false;
    std::vector<std::thread> workers;
};

}  // namespace

// For example 1 core gives 1 worker, 4 give 3, and 16 give 4.
unsigned WorkerCountFor(unsigned usableCores) { return std::clamp(usableCores, 2u, 5u) - 1; }

BackgroundJobs& SharedBackgroundJobs() {
    static ThreadPoolJobs jobs(WorkerCountFor(UsableCores()));
    return jobs;
}

}  // namespace velmora
