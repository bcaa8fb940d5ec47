#pragma once
// The hint pulse: a tool that is offered next grows and shrinks until the player picks it up.
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace velmora {

class BlinkAnimation : public BehaviourOf<BlinkAnimation> {
  public:
    // The pulse that started last; only used to reach ActivateNextBlinkAnim.
    static inline Ref<BlinkAnimation> instance;

    bool changeSide = false;
    Vec3 myScale{1, 1, 1};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Enables the pulse of next, or of its first child when next has none.
    void ActivateNextBlinkAnim(GameObject* ActivateNext);
    void StartBlinkAnim();
    // Back to the rest scale; the behaviour stays enabled and idle.
    void StopBlinkAnim();

    // The pulse on an object, or on its first child.
    static BlinkAnimation* On(GameObject* object);

  private:
    Routine Pulse();
    // Takes the rest size, unless a pulse is on (its size then is no rest size).
    void Begin();
    bool pulsing = false;
};

}  // namespace velmora
