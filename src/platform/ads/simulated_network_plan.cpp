// The fill plan's side of the simulated networks, the same on the desktop and in the browser.
#include "platform/ads/simulated_network.h"

namespace velmora {

void SimulatedNetwork::SetPlan(FillPlan newPlan) {
    plan = std::move(newPlan);
    loads[0] = loads[1] = 0;
}

bool SimulatedNetwork::TakeFill(AdNetwork network) {
    size_t& count = loads[static_cast<int>(network)];
    return plan.Fills(network, count++);
}

}  // namespace velmora
