/*
 * Keeps delayed events sorted by due time and has a worker thread post them to the main-thread
 * queue. AdvanceTo moves the clock, asks for a round and blocks until the worker has served it.
 */
#include "platform/ads/simulated_network.h"

namespace velmora {

// The worker is the last member declared, so all that Run uses is constructed before the thread
// starts.
SimulatedNetwork::SimulatedNetwork(MainThreadQueue& queue)
    : queue(queue), worker([this] { Run(); }) {}

SimulatedNetwork::~SimulatedNetwork() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void SimulatedNetwork::After(double delaySeconds, std::function<void()> event) {
    std::lock_guard lock(mutex);
    due.emplace(clock + delaySeconds, std::move(event));
}

void SimulatedNetwork::AdvanceTo(double now) {
    std::unique_lock lock(mutex);
    if (now > clock) clock = now;
    // Nothing due: no need to wake the network thread this frame.
    if (due.empty() || due.begin()->first > clock + 1e-9) return;
    unsigned long round = ++asked;
    wake.notify_all();
    done.wait(lock, [this, round] { return served >= round; });
}

void SimulatedNetwork::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || served < asked; });
        // Events still waiting at shutdown are dropped, not posted.
        if (stopping) break;
        while (!due.empty() && due.begin()->first <= clock + 1e-9) {
            auto event = std::move(due.begin()->second);
            due.erase(due.begin());
            queue.Post(std::move(event));
        }
        served = asked;
        done.notify_all();
    }
}

}  // namespace velmora
