#pragma once
// Who the advertisements are for, as the networks are told before they start. The defaults are
// the settings of a game for young children: child-directed, under the age of consent, the
// strictest content rating and nothing personalised.
#include <nlohmann/json.hpp>
#include <string>

namespace velmora {

struct AdAudience {
    bool childDirected = true;      // the app is directed at children (COPPA treatment)
    bool underAgeOfConsent = true;  // the player is under the age of consent (GDPR treatment)
    std::string maxAdContentRating = "G";  // "G", "PG", "T" or "MA", strictest first
    bool personalizedAds = false;
};

// As the desktop networks record it in the device log.
inline nlohmann::json ToJson(const AdAudience& a) {
    return {{"childDirected", a.childDirected},
            {"underAgeOfConsent", a.underAgeOfConsent},
            {"maxAdContentRating", a.maxAdContentRating},
            {"personalizedAds", a.personalizedAds}};
}

}  // namespace velmora
