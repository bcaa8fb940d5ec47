/*
 * At start, sets the image's alpha hit-test threshold to 0.7; an object without an Image is left
 * alone.
 */
#include "shell/button_alpha.h"

#include "platform/core/game_object.h"
#include "platform/core/ui.h"

namespace velmora {

VELMORA_BEHAVIOUR(ButtonAlpha, t) { (void)t; }

namespace {
constexpr float SOLID_ALPHA = 0.7f;
}

void ButtonAlpha::Start() {
    if (auto* image = gameObject()->GetComponent<Image>())
        image->alphaHitTestMinimumThreshold = SOLID_ALPHA;
}

}  // namespace velmora
