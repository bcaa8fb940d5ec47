#pragma once
// The ten toenail overlays, recognised by their exact object names: five on the left foot, then
// five with the suffix 1 on the right foot, big toe first. Every per-nail flag array follows
// this order.
#include <array>
#include <string>

namespace velmora {

inline constexpr int NAIL_COUNT = 10;

inline const std::array<std::string, NAIL_COUNT> NAIL_NAMES = {
    "FirstNail",  "SecondNail",  "ThirdNail",  "FourthNail",  "FifthNail",
    "FirstNail1", "SecondNail1", "ThirdNail1", "FourthNail1", "FifthNail1"};

// The nail's place in NAIL_NAMES, or -1 for any other name.
inline int NailIndex(const std::string& name) {
    for (int i = 0; i < NAIL_COUNT; ++i)
        if (NAIL_NAMES[i] == name) return i;
    return -1;
}

}  // namespace velmora
