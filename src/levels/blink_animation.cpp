#include "levels/blink_animation.h"

#include "platform/core/engine.h"

namespace velmora {

VELMORA_BEHAVIOUR(BlinkAnimation, t) {
    t.Field("changeSide", &BlinkAnimation::changeSide);
    t.Field("myScale", &BlinkAnimation::myScale);
    t.Method("StartBlinkAnim", &BlinkAnimation::StartBlinkAnim);
    t.Method("StopBlinkAnim", &BlinkAnimation::StopBlinkAnim);
}

namespace {
constexpr float PULSE_STEP = 0.007f;
constexpr float PULSE_GROWN = 1.25f;
constexpr float PULSE_SHRUNK = 0.75f;
}  // namespace

// The rest size is the object's own from the start, so a pulse stopped before it ever ran
// leaves the object as the scene made it (a decoration item drawn at 1.5 stays at 1.5).
void BlinkAnimation::Awake() { myScale = gameObject()->LocalScale(); }

void BlinkAnimation::Start() { instance = this; }

void BlinkAnimation::Begin() {
    if (!pulsing) myScale = gameObject()->LocalScale();
    pulsing = true;
    StopAllRoutines();
    StartRoutine(Pulse());
}

void BlinkAnimation::OnEnable() { Begin(); }

BlinkAnimation* BlinkAnimation::On(GameObject* object) {
    if (!object) return nullptr;
    if (auto* own = object->GetComponent<BlinkAnimation>()) return own;
    GameObject* first = object->Child(0);
    return first ? first->GetComponent<BlinkAnimation>() : nullptr;
}

// A pulse hidden half-grown would take that size as its rest scale when shown again, and grow
// a little more each time: it leaves at its rest scale.
void BlinkAnimation::OnDisable() {
    gameObject()->SetLocalScale(myScale);
    pulsing = false;
}

void BlinkAnimation::ActivateNextBlinkAnim(GameObject* ActivateNext) {
    if (BlinkAnimation* pulse = On(ActivateNext)) pulse->SetEnabled(true);
}

void BlinkAnimation::StartBlinkAnim() { Begin(); }

void BlinkAnimation::StopBlinkAnim() {
    StopAllRoutines();
    gameObject()->SetLocalScale(myScale);
    pulsing = false;
}

Routine BlinkAnimation::Pulse() {
    for (;;) {
        co_await WaitForEndOfGameFrame{};
        Vec3 s = gameObject()->LocalScale();
        if (!changeSide) {
            s.x += PULSE_STEP;
            s.y += PULSE_STEP;
            if (s.x >= PULSE_GROWN * myScale.x) changeSide = true;
        } else {
            s.x -= PULSE_STEP;
            s.y -= PULSE_STEP;
            if (s.x <= PULSE_SHRUNK * myScale.x) changeSide = false;
        }
        gameObject()->SetLocalScale(s);
    }
}

}  // namespace velmora
