/*
 * Maps nail names to fixed positions and counts each nail once for the tools.
 */
#include "levels/ten_nails.h"

#include "platform/core/sprite_renderer.h"

namespace velmora {

int NailIndex(const std::string& name) {
    for (int i = 0; i < NAIL_COUNT; ++i)
        if (NAIL_NAMES[i] == name) return i;
    return -1;
}

bool TenNails::Finish(int nail) {
    // There is no range check, so callers must drop NailIndex's -1 first.
    if (done[nail]) return false;
    done[nail] = true;
    ++count;
    return true;
}

void MakeNailOpaque(GameObject* nail) {
    if (auto* sprite = nail ? nail->GetComponent<SpriteRenderer>() : nullptr) sprite->color.a = 1;
}

}  // namespace velmora
