#pragma once
// Behaviour: a component with game code. The engine calls its hooks at fixed moments of the
// frame (see engine.h). Hooks of a behaviour whose object is inactive are not called, except
// OnDisable and OnDestroy.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace velmora {

class Collider2D;
class Engine;
class PreferenceStore;
class SceneManager;
struct TimeState;

class Behaviour : public Component {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {}
    ~Behaviour() override;

    // Created: once, when the object is first active in a live scene (even if disabled).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Before the behaviour's first Update.
    virtual void Start() {}
    virtual void Update() {}
    // Trigger contacts: begins, lasts (every later physics step), ends.
    virtual void OnTriggerEnter(Collider2D&) {}
    virtual void OnTriggerStay(Collider2D&) {}
    virtual void OnTriggerExit(Collider2D&) {}
    // Pointer: down on this object's collider, held (every later frame), released anywhere.
    virtual void OnPointerDown() {}
    virtual void OnPointerDrag() {}
    virtual void OnPointerUp() {}
    virtual void OnDestroy() {}

    // Enabling runs OnEnable at once (and Awake first if it never ran); disabling runs OnDisable.
    // Routines go on either way.
    void SetEnabled(bool value) override;
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Runs the routine at once up to its first wait. Refused (returns an empty id, logs) when
    // the object is inactive in the hierarchy.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Calls fn after delay seconds of game time, in the delayed-call phase of the frame;
    // cancelled when the behaviour is destroyed or by CancelInvoke.
    void Invoke(float delay, std::function<void()> fn);
    void CancelInvoke();

    // Shortcuts to the engine's services.
    const TimeState& Time() const;
    PreferenceStore& Prefs() const;
    SceneManager& Scenes() const;

  private:
    friend class Engine;
    friend class GameObject;
    void RunAwake();
    void RunEnable();
    void RunDisable();

    bool awoken = false;
    bool started = false;
    bool enableHooked = false;  // OnEnable ran and OnDisable has not yet
};

}  // namespace velmora
