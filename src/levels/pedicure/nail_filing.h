#pragma once
// One physics step of a nail file on a filing overlay, shared by the two files.
#include "platform/core/game_object.h"

namespace velmora {

// The overlay grows more opaque by cleaningSpeed (unclamped); the first step on a nail plays the
// filing sound once through the loop gate. Returns true when the overlay has just been filed
// (alpha 0.8 or more): the gate is open again and the overlay can no longer be touched.
bool FileNail(GameObject& overlay, float cleaningSpeed);

// The alpha at which an overlay counts as filed.
inline constexpr float FILED_ALPHA = 0.8f;

}  // namespace velmora
