/*
 * Carries events from any thread to the one that drains them: Post appends under the lock, and
 * Drain takes the whole list before running it.
 */
#include "platform/ads/main_thread_queue.h"

#include <cassert>

namespace velmora {

void MainThreadQueue::Post(std::function<void()> event) {
    std::lock_guard lock(mutex);
    events.push_back(std::move(event));
}

void MainThreadQueue::Drain() {
    assert(OnMainThread() && "the ad event queue is drained on the main thread only");
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        // The swap lets events run with the lock released; an event that calls Post would
        // otherwise lock the mutex twice.
        batch.swap(events);
    }
    for (auto& event : batch) event();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex);
    return events.size();
}

}  // namespace velmora
