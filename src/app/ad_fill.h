#pragma once
// Which advertising networks answer a request with an advertisement, as a test wants it:
// "all", "none", "admob", "ironsource", or "admob,ironsource".
#include <optional>
#include <string>

namespace velmora {

struct AdFill {
    bool adMob = true;
    bool ironSource = true;
    friend bool operator==(const AdFill&, const AdFill&) = default;
};

// Empty with the reason in error when the text names no known fill.
std::optional<AdFill> ParseAdFill(const std::string& text, std::string& error);
// The text form: "all", "none", "admob" or "ironsource".
std::string AdFillText(const AdFill& fill);

}  // namespace velmora
