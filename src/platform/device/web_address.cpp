/*
 * Checks an address by its text alone, first its characters, then the scheme before "://"; the
 * host and path are not parsed.
 */
#include "platform/device/web_address.h"

#include <cctype>

namespace velmora {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, which a plain char can hold.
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

}  // namespace velmora
