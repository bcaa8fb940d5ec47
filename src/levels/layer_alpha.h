#pragma once
// The layers drawn over the feet are shown and removed through their sprite's alpha.
#include "platform/core/game_object.h"
#include "platform/core/sprite_renderer.h"

namespace velmora {

inline float LayerAlpha(GameObject* layer) {
    auto* sr = layer ? layer->GetComponent<SpriteRenderer>() : nullptr;
    return sr ? sr->color.a : 0;
}

inline void AddLayerAlpha(GameObject* layer, float delta) {
    if (auto* sr = layer ? layer->GetComponent<SpriteRenderer>() : nullptr) sr->color.a += delta;
}

inline void SetLayerColor(GameObject* layer, Color color) {
    if (auto* sr = layer ? layer->GetComponent<SpriteRenderer>() : nullptr) sr->color = color;
}

}  // namespace velmora
