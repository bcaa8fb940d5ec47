#include "levels/coming_tool.h"

#include <cmath>

#include "platform/core/engine.h"

namespace velmora {

VELMORA_BEHAVIOUR(ComingTool, t) { (void)t; }

namespace {
constexpr float BREATH_SECONDS = 1.2f;
constexpr float BREATH_GROWTH = 0.08f;  // of its size: well below the hint pulse's
}  // namespace

void ComingTool::OnEnable() {
    if (!breathing) rest = gameObject()->LocalScale();
    breathing = true;
    StartRoutine(Breathe());
}

// Disabling alone would leave the routine running under the hint pulse.
void ComingTool::OnDisable() {
    StopAllRoutines();
    if (breathing) gameObject()->SetLocalScale(rest);
    breathing = false;
}

Routine ComingTool::Breathe() {
    for (float t = 0;; t += Time().deltaTime) {
        const float phase = std::fmod(t, BREATH_SECONDS) / BREATH_SECONDS;
        const float k = 1 + BREATH_GROWTH * 0.5f * (1 - std::cos(2 * 3.14159265f * phase));
        gameObject()->SetLocalScale(rest * k);
        co_await WaitForEndOfGameFrame{};
    }
}

}  // namespace velmora
