/*
 * Forms the key under which a spot's decoration is stored and draws a design from a list on an
 * object's sprite, which changes only when the index fits.
 */
#include "levels/decoration/decor_placement.h"

#include "platform/core/log.h"
#include "platform/core/sprite_renderer.h"

namespace velmora {

std::string SpotKey(const std::string& prefix, const GameObject& spot) {
    return prefix + spot.Name();
}

bool ShowDesign(GameObject* object, const std::vector<Sprite>& designs, int index,
                const char* what) {
    auto* sprite = object ? object->GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite) return false;
    // With three designs, 0 to 2 pass while -1 and 3 are logged; an empty list refuses every
    // index.
    if (index < 0 || static_cast<size_t>(index) >= designs.size()) {
        Log::Warning("decoration", object->Name() + ": no " + what + " design " +
                                       std::to_string(index) + " (" +
                                       std::to_string(designs.size()) + " known)");
        return false;
    }
    sprite->sprite = designs[static_cast<size_t>(index)].path;
    return true;
}

}  // namespace velmora
