/*
 * When the scene wakes, walks three lists of decoration spots and deletes the stored preference of
 * those that have one, using the key SpotKey builds from the list's prefix and the spot.
 */
#include "levels/decoration/reset_prefabs_decor.h"

#include "common/const.h"
#include "levels/decoration/decor_placement.h"
#include "platform/core/preference_store.h"

namespace velmora {

VELMORA_BEHAVIOUR(ResetPrefabsDecor, t) {
    t.Field("FingerRings", &ResetPrefabsDecor::FingerRings);
    t.Field("FootNecksObj", &ResetPrefabsDecor::FootNecksObj);
    t.Field("FootStickers", &ResetPrefabsDecor::FootStickers);
}

void ResetPrefabsDecor::Awake() {
    Clear(FingerRings, Const::FOOT_RING);
    Clear(FootNecksObj, Const::FOOT_NECK);
    Clear(FootStickers, Const::FOOT_STICKER);
}

void ResetPrefabsDecor::Clear(const std::vector<Ref<GameObject>>& spots,
                              const std::string& prefix) {
    for (const Ref<GameObject>& spot : spots) {
        // An unassigned entry has no object to build a key from, so it is passed over.
        if (!spot) continue;
        const std::string key = SpotKey(prefix, *spot);
        if (Prefs().HasKey(key)) Prefs().DeleteKey(key);
    }
}

}  // namespace velmora
