#pragma once
// The progress routine that most stage behaviours share (the pedicure's stages, the smelly-foot
// drops and cotton bud), and the hand-over to the next tool.
#include <functional>

#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/ui.h"

namespace velmora {

// While the bar stands at or below value: wait for the end of the frame and add 0.02; on every
// step that leaves the bar at value or more, run handOver. The hand-over retires the tool that
// runs the routine, which ends it, so in practice it runs once.
Routine FillStage(Ref<Image> bar, float value, std::function<void()> handOver);

// The next tool pulses and can be picked up; the finished tool leaves the scene.
void HandOver(GameObject* next, GameObject* finished);

}  // namespace velmora
