/*
 * Clears a touched decoration spot's picture and deletes its stored record, choosing the key's
 * prefix by the spot's tag.
 */
#include "levels/decoration/delete_decoration_script.h"

#include "common/const.h"
#include "levels/decoration/decor_placement.h"
#include "platform/core/preference_store.h"
#include "platform/core/sprite_renderer.h"

namespace velmora {

VELMORA_BEHAVIOUR(DeleteDecorationScript, ) {}

void DeleteDecorationScript::OnPointerDown() {
    GameObject& spot = *gameObject();
    if (auto* sprite = spot.GetComponent<SpriteRenderer>()) sprite->sprite.clear();
    const std::string& tag = spot.Tag();
    // These pairs must match the kinds in decor_item.cpp, or the record would outlive the picture:
    // a "FeetNeck" spot has a "FootNeck" key.
    if (tag == "FeetNeck")
        Prefs().DeleteKey(SpotKey(Const::FOOT_NECK, spot));
    else if (tag == "FootRing")
        Prefs().DeleteKey(SpotKey(Const::FOOT_RING, spot));
    else if (tag == "FeetSticker")
        Prefs().DeleteKey(SpotKey(Const::FOOT_STICKER, spot));
}

}  // namespace velmora
