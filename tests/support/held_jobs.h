#pragma once
// Background jobs that run only when the test says so, on the test's own thread: a test of code
// that hands work to the jobs sees exactly the state before a job ran and after it, whatever the
// machine's load. (The shared jobs' own threading is tested in tests/platform/core.)
#include <deque>
#include <functional>

#include "platform/core/background_jobs.h"

namespace velmora::test {

class HeldJobs final : public BackgroundJobs {
  public:
    void Post(std::function<void()> job) override { queue.push_back(std::move(job)); }
    unsigned Workers() const override { return 0; }  // they run on the test's thread
    // Runs every job posted so far, and those they post.
    void WaitIdle() override {
        while (!queue.empty()) RunOne();
    }
    // Runs the oldest waiting job; false if none was waiting.
    bool RunOne() {
        if (queue.empty()) return false;
        std::function<void()> job = std::move(queue.front());
        queue.pop_front();
        job();
        return true;
    }
    size_t Waiting() const { return queue.size(); }

  private:
    std::deque<std::function<void()>> queue;
};

}  // namespace velmora::test
