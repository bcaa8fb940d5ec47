/*
 * Steps an image's alpha fade and runs a button's click. CrossFadeAlpha sets up a fade that
 * AdvanceFade then moves on by the deltas it is handed, while Click reaches Act directly or
 * through the guard.
 */
#include "platform/core/ui.h"

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace velmora {

void Image::CrossFadeAlpha(float target, float duration, bool ignoreTimeScale) {
    if (duration <= 0) {
        fadeAlpha = target;
        fade.active = false;
        return;
    }
    // Starts from the alpha shown now, so a fade that replaces a running one doesn't jump.
    fade = {fadeAlpha, target, duration, 0, ignoreTimeScale, true};
}

void Image::AdvanceFade(float gameDelta, float realDelta) {
    if (!fade.active) return;
    fade.elapsed += fade.realTime ? realDelta : gameDelta;
    // With 0.5 s of 2 s elapsed t is 0.25, so a fade from 1 to 0 shows 0.75.
    float t = fade.elapsed >= fade.duration ? 1 : fade.elapsed / fade.duration;
    fadeAlpha = fade.from + (fade.to - fade.from) * t;
    if (t >= 1) fade.active = false;
}

void Button::Click() {
    if (!clickGuard) return Act();
    // The button may be gone by the time the guard agrees.
    clickGuard([self = Ref<Button>(this)] {
        if (Button* button = self.Get()) button->Act();
    });
}

void Button::Act() {
    // Loops over a copy, since a handler may change the bindings.
    for (const ButtonBinding& binding : std::vector(bindings)) {
        Behaviour* target = binding.target.Get();
        if (!target) continue;
        std::string error = Reflection::Invoke(*target, binding.method, binding.arg);
        if (!error.empty()) Log::Error("ui", "button \"" + gameObject()->Path() + "\": " + error);
    }
    for (auto& fn : std::vector(listeners)) fn();
}

}  // namespace velmora
