/*
 * Checks an address against the schemes its caller allows, and separately turns store addresses
 * into web ones; neither function calls the other or keeps any state.
 */
#include "platform/device/web_address.h"

#include <cctype>

namespace velmora {
namespace {

constexpr std::string_view MARKET_DETAILS = "market://details?";
constexpr std::string_view STORE_WEB_DETAILS = "https://play.google.com/store/apps/details?";

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char can hold for bytes above
        // 0x7f, hence the unsigned char.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsOpenableAddress(std::string_view address, std::initializer_list<std::string_view> schemes) {
    for (unsigned char c : address) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    const auto separator = address.find("://");
    if (separator == std::string_view::npos || separator + 3 >= address.size()) return false;
    const auto scheme = address.substr(0, separator);
    for (auto allowed : schemes) {
        if (SameIgnoringCase(scheme, allowed)) return true;
    }
    return false;
}

std::string BrowserAddress(std::string_view address) {
    if (address.substr(0, MARKET_DETAILS.size()) == MARKET_DETAILS)
        return std::string(STORE_WEB_DETAILS).append(address.substr(MARKET_DETAILS.size()));
    return std::string(address);
}

}  // namespace velmora
