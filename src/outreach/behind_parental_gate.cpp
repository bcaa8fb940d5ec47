#include "outreach/behind_parental_gate.h"

#include "outreach/parental_gate.h"
#include "platform/core/log.h"

namespace velmora {

VELMORA_BEHAVIOUR(BehindParentalGate, t) { (void)t; }

// In Awake, so that no click of the scene, however early, gets out before the gate is there.
void BehindParentalGate::Awake() {
    Button* button = gameObject()->GetComponent<Button>();
    if (!button) {
        Log::Error("outreach", gameObject()->Path() + ": BehindParentalGate needs a Button");
        return;
    }
    button->SetClickGuard([](std::function<void()> act) { ParentalGate::Ask(std::move(act)); });
}

}  // namespace velmora
