#pragma once
// Which desktop networks answer a load with an advertisement. A fill is "all", "none",
// "admob", "ironsource" or "admob,ironsource"; a plan is one fill or a sequence of fills
// separated by "/" ("all/none"): a network's n-th load takes the n-th fill, and the last fill
// holds for every later load.
#include <optional>
#include <string>
#include <vector>

namespace velmora {

enum class AdNetwork { AdMob, IronSource };

struct NetworkFill {
    bool adMob = true;
    bool ironSource = true;
    bool Fills(AdNetwork network) const { return network == AdNetwork::AdMob ? adMob : ironSource; }
    bool operator==(const NetworkFill&) const = default;
};

struct FillPlan {
    std::vector<NetworkFill> steps{NetworkFill{}};
    // Whether the network's load number loadIndex (from 0) fills.
    bool Fills(AdNetwork network, size_t loadIndex) const;
    // The plan written as it is parsed.
    std::string Text() const;
};

// Empty, with what was wrong in error, when the text is no plan.
std::optional<FillPlan> ParseFillPlan(const std::string& text, std::string& error);

}  // namespace velmora
