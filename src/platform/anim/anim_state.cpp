// The animation components' part of the state dump.
#include "platform/anim/anim_json.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"

namespace velmora {

// While no clip plays, the clip is written as an empty string and the normalized time as 0.
// Pending triggers appear in the order they will be taken, one an update.
nlohmann::json WriteAnimatorState(const Animator& animator) {
    return {{"enabled", animator.Enabled()},
            {"clip", animator.CurrentClip()},
            {"normalizedTime", animator.NormalizedTime()},
            {"speed", animator.speed},
            {"updateMode",
             animator.updateMode == Animator::UpdateMode::UnscaledTime ? "unscaled" : "normal"},
            {"pendingTriggers", animator.PendingTriggers()}};
}

nlohmann::json WriteParticleState(const ParticleSystem& system) {
    // The particles are written as a count, not one by one, and the layer and order are nested
    // under "sorting".
    return {{"enabled", system.Enabled()},
            {"emitting", system.IsEmitting()},
            {"alive", system.IsAlive()},
            {"loop", system.loop},
            {"time", system.CycleTime()},
            {"particles", system.Particles().size()},
            {"material", system.material},
            {"sorting", {{"layer", system.sortingLayer}, {"order", system.sortingOrder}}}};
}

}  // namespace velmora
