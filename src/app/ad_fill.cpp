/*
 * Converts between a comma-separated list of network names and a pair of flags; naming both
 * networks formats back as "all".
 */
#include "app/ad_fill.h"

#include <sstream>

namespace velmora {

std::optional<AdFill> ParseAdFill(const std::string& text, std::string& error) {
    if (text == "all") return AdFill{true, true};
    if (text == "none") return AdFill{false, false};
    AdFill fill{false, false};
    std::stringstream parts(text);
    std::string part;
    bool any = false;
    while (std::getline(parts, part, ',')) {
        if (part == "admob") fill.adMob = true;
        else if (part == "ironsource") fill.ironSource = true;
        else {
            error = "unknown network \"" + part + "\" (use all, none, admob, ironsource)";
            return std::nullopt;
        }
        any = true;
    }
    // Empty text never enters the loop and ends here, while "," yields an empty part and fails
    // above as an unknown network. A trailing comma, as in "admob,", adds no part and is accepted.
    if (!any) {
        error = "no network named (use all, none, admob, ironsource)";
        return std::nullopt;
    }
    return fill;
}

std::string AdFillText(const AdFill& fill) {
    if (fill.adMob && fill.ironSource) return "all";
    if (fill.adMob) return "admob";
    if (fill.ironSource) return "ironsource";
    return "none";
}

}  // namespace velmora
