/*
 * Turns text such as "admob/none" into a list of steps and answers from it whether a given load
 * fills. ParseFillPlan splits at "/" and ParseFill splits each step at ","; the first wrong step
 * ends the parse without a plan.
 */
#include "platform/ads/fill_plan.h"

#include <algorithm>
#include <sstream>

namespace velmora {
namespace {

constexpr const char* FILL_HELP =
    "use all, none, admob, ironsource or admob,ironsource, steps joined by /";

std::optional<NetworkFill> ParseFill(const std::string& text, std::string& error) {
    // These two words count only as a whole step: "all,admob" goes on to the loop, where "all" is
    // an unknown name.
    if (text == "all") return NetworkFill{true, true};
    if (text == "none") return NetworkFill{false, false};
    // Both start as false, against the struct's defaults, because each name below only switches
    // its network on.
    NetworkFill fill{false, false};
    std::stringstream parts(text);
    std::string part;
    bool named = false;
    while (std::getline(parts, part, ',')) {
        if (part == "admob")
            fill.adMob = true;
        else if (part == "ironsource")
            fill.ironSource = true;
        else {
            error = "unknown fill \"" + part + "\" (" + FILL_HELP + ")";
            return std::nullopt;
        }
        named = true;
    }
    // getline gives no empty part after a last comma, so "admob," would pass as "admob" without
    // the test of the last character.
    if (!named || text.empty() || text.back() == ',') {
        error = "empty fill in \"" + text + "\" (" + FILL_HELP + ")";
        return std::nullopt;
    }
    return fill;
}

std::string FillText(const NetworkFill& fill) {
    if (fill.adMob && fill.ironSource) return "all";
    if (fill.adMob) return "admob";
    if (fill.ironSource) return "ironsource";
    return "none";
}

}  // namespace

bool FillPlan::Fills(AdNetwork network, size_t loadIndex) const {
    if (steps.empty()) return false;
    // With "all/none", load 0 takes step 0 and load 5 takes min(5, 1) = 1, the last. The test for
    // no steps keeps size() - 1 from wrapping around.
    return steps[std::min(loadIndex, steps.size() - 1)].Fills(network);
}

std::string FillPlan::Text() const {
    std::string text;
    for (const NetworkFill& step : steps) text += (text.empty() ? "" : "/") + FillText(step);
    return text;
}

std::optional<FillPlan> ParseFillPlan(const std::string& text, std::string& error) {
    if (text.empty()) {
        error = std::string("no fill given (") + FILL_HELP + ")";
        return std::nullopt;
    }
    // The inner braces give an empty list; a default plan would already hold one step that fills
    // both networks.
    FillPlan plan{{}};
    std::stringstream steps(text);
    std::string step;
    while (std::getline(steps, step, '/')) {
        auto fill = ParseFill(step, error);
        if (!fill) return std::nullopt;
        plan.steps.push_back(*fill);
    }
    // "all//none" fails in ParseFill on its empty middle step, but getline drops an empty last
    // one, so "all/" is caught here.
    if (text.back() == '/') {
        error = "empty step at the end of \"" + text + "\"";
        return std::nullopt;
    }
    return plan;
}

}  // namespace velmora
