/*
 * Removes short-lived objects, either after a wait chosen by the object's name or once a running
 * timer is up.
 */
#include "levels/disablor_obj.h"

#include "platform/core/engine.h"

namespace velmora {

VELMORA_BEHAVIOUR(DisablorObj, t) {
    t.Method("DisableObject", &DisablorObj::DisableObject);
    t.Method("DeActivateObject", &DisablorObj::DeActivateObject);
}

VELMORA_BEHAVIOUR(BubbleScript, t) { t.Field("timer", &BubbleScript::timer); }

void DisablorObj::OnEnable() { StartRoutine(DisableAfterDelay()); }

Routine DisablorObj::DisableAfterDelay() {
    co_await WaitForSeconds(gameObject()->Name() == "MassageAnimation" ? 15.0f : 8.0f);
    DisableObject();
}

// Destroys the object for good, while DeActivateObject only hides it, so that showing it again
// starts a new delay.
void DisablorObj::DisableObject() { GetEngine().Destroy(gameObject()); }

void DisablorObj::DeActivateObject() { gameObject()->SetActive(false); }

void BubbleScript::Update() {
    timer += Time().unscaledDeltaTime;
    if (timer >= 3) {
        GetEngine().Destroy(gameObject());
        return;
    }
    Vec3 p = gameObject()->Position();
    // A fixed step a frame: at 60 frames a second the bubble sinks about 1.8 units in its three
    // seconds.
    p.y -= 0.01f;
    gameObject()->SetPosition(p);
}

}  // namespace velmora
