#pragma once
// The ten toenail overlays that the nail tools work through one by one (the drops and the cotton
// bud in the smelly-foot level, the polish brush in the pedicure), recognised by their exact
// object names: five on the left foot, then five with the suffix 1 on the right foot, big toe
// first. Every per-nail array follows this order.
#include <array>
#include <string>

#include "platform/core/reflection.h"

namespace velmora {

inline constexpr int NAIL_COUNT = 10;

inline const std::array<std::string, NAIL_COUNT> NAIL_NAMES = {
    "FirstNail",  "SecondNail",  "ThirdNail",  "FourthNail",  "FifthNail",
    "FirstNail1", "SecondNail1", "ThirdNail1", "FourthNail1", "FifthNail1"};

// The nail's place in NAIL_NAMES, or -1 for any other name.
int NailIndex(const std::string& name);

// Which of the ten nails a tool has finished, and how many.
struct TenNails {
    std::array<bool, NAIL_COUNT> done{};
    int count = 0;

    // Marks the nail finished and counts it; false (and nothing changes) when it already was.
    bool Finish(int nail);
};

// Registers a behaviour's ten nails under the field names the scene files and the dump use:
// firstNailDone ... fifthNailDone, firstNailDone1 ... fifthNailDone1 and count.
template <class T, class C>
void DescribeTenNails(TypeBuilder<T>& t, TenNails C::*nails) {
    static const char* const FLAGS[NAIL_COUNT] = {
        "firstNailDone",  "secondNailDone",  "thirdNailDone",  "fourthNailDone",  "fifthNailDone",
        "firstNailDone1", "secondNailDone1", "thirdNailDone1", "fourthNailDone1", "fifthNailDone1"};
    for (int i = 0; i < NAIL_COUNT; ++i)
        t.template FieldAt<bool>(FLAGS[i],
                                 [nails, i](T& b) -> bool& { return (b.*nails).done[i]; });
    t.template FieldAt<int>("count", [nails](T& b) -> int& { return (b.*nails).count; });
}

// The nail becomes fully opaque in its own colour.
void MakeNailOpaque(GameObject* nail);

}  // namespace velmora
