// Browser form of the simulated networks: the page has no threads, so the events due by the
// frame's clock are handed to the queue on the main thread itself. The desktop's main thread
// waits for its network thread to do exactly this, so both raise the same events in the same
// frames.
#include "platform/ads/simulated_network.h"

namespace velmora {

SimulatedNetwork::SimulatedNetwork(MainThreadQueue& queue) : queue(queue) {}

SimulatedNetwork::~SimulatedNetwork() = default;

void SimulatedNetwork::After(double delaySeconds, std::function<void()> event) {
    due.emplace(clock + delaySeconds, std::move(event));
}

void SimulatedNetwork::AdvanceTo(double now) {
    if (now > clock) clock = now;
    while (!due.empty() && due.begin()->first <= clock + 1e-9) {
        auto event = std::move(due.begin()->second);
        due.erase(due.begin());
        queue.Post(std::move(event));
    }
}

}  // namespace velmora
