/*
 * Paints a nail overlay with the stored colour index when the brush tip enters it. The index is
 * read afresh on each contact, so a colour picked at the bottle applies from the next touch, and
 * the result is stored per overlay.
 */
#include "levels/pedicure/nail_color_change.h"

#include "common/const.h"
#include "platform/core/log.h"
#include "platform/core/physics.h"
#include "platform/core/preference_store.h"
#include "platform/core/sprite_renderer.h"

namespace velmora {

VELMORA_BEHAVIOUR(NailColorChange, t) { t.Field("NailColors", &NailColorChange::NailColors); }

namespace {

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// Equal as the engine compares vectors: closer than 1e-5.
bool SameRgb(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    // Compares squared lengths, which saves a square root: 1e-5 squared is 1e-10. A difference of
    // 0.001 in one channel gives 1e-6 and counts as another colour.
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

}  // namespace

void NailColorChange::OnTriggerEnter(Collider2D& other) {
    int chosen = Prefs().GetInt(Const::NAIL_COLOR, 0);
    if (other.gameObject()->Name() != "Nail") return;
    auto* sprite = gameObject()->GetComponent<SpriteRenderer>();
    if (!sprite) return;
    // The index comes from the preferences, so it is checked against this overlay's own list
    // before use.
    if (chosen < 0 || chosen >= static_cast<int>(NailColors.size())) {
        Log::Warning("pedicure",
                     gameObject()->Name() + " has no polish colour " + std::to_string(chosen));
        return;
    }
    ColorVec = Rgb(NailColors[chosen]);
    NailVec = Rgb(sprite->color);
    if (SameRgb(ColorVec, NailVec)) return;
    sprite->color = NailColors[chosen];
    Prefs().SetInt(Const::NAIL_COLOR + gameObject()->Name(), chosen);
}

}  // namespace velmora
