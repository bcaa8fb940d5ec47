/*
 * Turns the text or numbers of a CPU quota into whole cores; the v2 line is split and parsed here,
 * then shares the v1 arithmetic.
 */
#include "platform/core/cpu_quota.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>

namespace velmora {
namespace {

std::optional<long long> Number(std::string_view text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so "100x" or an empty text gives none.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<unsigned> CoresOfCfsQuota(long long quotaMicros, long long periodMicros) {
    if (quotaMicros <= 0 || periodMicros <= 0) return std::nullopt;
    // Rounds up: 250000 over 100000 is 349999 / 100000, so 3 cores.
    return unsigned(std::max(1LL, (quotaMicros + periodMicros - 1) / periodMicros));
}

std::optional<unsigned> CoresOfCpuMax(std::string_view cpuMax) {
    std::istringstream words{std::string(cpuMax)};
    std::string quota, period, rest;
    // Exactly two words are accepted; a third makes the line unreadable.
    if (!(words >> quota >> period) || (words >> rest) || quota == "max") return std::nullopt;
    auto q = Number(quota), p = Number(period);
    if (!q || !p) return std::nullopt;
    return CoresOfCfsQuota(*q, *p);
}

}  // namespace velmora
