/*
 * Turns changes of a behaviour's enabled state into hook calls, and passes routines, delayed calls
 * and service lookups on to the engine. The flags awoken, enableHooked and started remember what
 * has run, so SetEnabled does not repeat Awake, and OnDisable runs only after an OnEnable.
 */
#include "platform/core/behaviour.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace velmora {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // On an inactive or unattached object only the flag changes; no hook runs.
    if (!gameObject() || !gameObject()->ActiveInHierarchy()) return;
    if (value) {
        if (!awoken) RunAwake();
        RunEnable();
    } else {
        RunDisable();
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && gameObject() && gameObject()->ActiveInHierarchy();
}

void Behaviour::RunAwake() {
    // Set before the hook, so that an Awake that switches the behaviour off and on again does not
    // run a second time.
    awoken = true;
    Awake();
}

void Behaviour::RunEnable() {
    if (!enableHooked) {
        enableHooked = true;
        OnEnable();
    }
    // Once started is set, enabling again no longer queues Start.
    if (!started && gameObject()) GetEngine().QueueStart(this);
}

void Behaviour::RunDisable() {
    if (!enableHooked) return;
    enableHooked = false;
    OnDisable();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    // Only the object has to be active; a disabled behaviour can still start a routine.
    if (!gameObject() || !gameObject()->ActiveInHierarchy()) {
        Log::Warning("routine", "cannot start a routine on inactive object \"" +
                                    (gameObject() ? gameObject()->Path() : std::string("?")) +
                                    "\"");
        return {};
    }
    return GetEngine().Routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
    if (gameObject()) GetEngine().Routines().Stop(id);
}

void Behaviour::StopAllRoutines() {
    if (gameObject()) GetEngine().Routines().StopAll(this);
}

void Behaviour::Invoke(float delay, std::function<void()> fn) {
    GetEngine().Routines().Invoke(this, delay, std::move(fn));
}

void Behaviour::CancelInvoke() {
    if (gameObject()) GetEngine().Routines().CancelInvokes(this);
}

const TimeState& Behaviour::Time() const { return GetEngine().Time(); }
PreferenceStore& Behaviour::Prefs() const { return GetEngine().Prefs(); }
SceneManager& Behaviour::Scenes() const { return GetEngine().Scenes(); }

}  // namespace velmora
