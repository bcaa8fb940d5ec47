/*
 * Dresses the feet from the stored preferences when the scene starts. Start launches the timed
 * reveal of ToActivate, then paints the nails and runs one restore pass per kind of decoration,
 * none of which waits for the timer.
 */
#include "photo/foot_preview_start_up.h"

#include "common/const.h"
#include "levels/decoration/decor_placement.h"
#include "levels/stored_nail_colors.h"

namespace velmora {

VELMORA_BEHAVIOUR(FootPreviewStartUp, t) {
    t.Field("Nails", &FootPreviewStartUp::Nails);
    t.Field("NailColors", &FootPreviewStartUp::NailColors);
    t.Field("FingerRings", &FootPreviewStartUp::FingerRings);
    t.Field("Rings", &FootPreviewStartUp::Rings);
    t.Field("FootNecksObj", &FootPreviewStartUp::FootNecksObj);
    t.Field("FootNecks", &FootPreviewStartUp::FootNecks);
    t.Field("FootStickers", &FootPreviewStartUp::FootStickers);
    t.Field("Stickers", &FootPreviewStartUp::Stickers);
    t.Field("ToActivate", &FootPreviewStartUp::ToActivate);
    t.Field("Timer", &FootPreviewStartUp::Timer);
}

void FootPreviewStartUp::Start() {
    StartRoutine(ActiveIt(Timer));
    PaintStoredNails(Prefs(), Nails, NailColors, "preview");
    RestoreSpots(FingerRings, Const::FOOT_RING, Rings, "ring");
    RestoreSpots(FootNecksObj, Const::FOOT_NECK, FootNecks, "neck chain");
    RestoreSpots(FootStickers, Const::FOOT_STICKER, Stickers, "sticker");
}

Routine FootPreviewStartUp::ActiveIt(float timer) {
    // An unset key reads as 0 and waits; a value other than 0 skips the delay.
    if (Prefs().GetInt(Const::LOADED_GALERY, 0) == 0) co_await WaitForSeconds(timer);
    for (const Ref<GameObject>& object : ToActivate)
        if (object) object->SetActive(true);
    // Spends the flag, so one set value skips the delay for one reveal.
    Prefs().SetInt(Const::LOADED_GALERY, 0);
}

void FootPreviewStartUp::RestoreSpots(const std::vector<Ref<GameObject>>& spots,
                                      const std::string& prefix, const std::vector<Sprite>& designs,
                                      const char* what) {
    for (const Ref<GameObject>& spot : spots) {
        if (!spot) continue;
        const std::string key = SpotKey(prefix, *spot);
        // Without the key check, a spot the player left bare would get design 0, the read's
        // default.
        if (Prefs().HasKey(key)) ShowDesign(spot.Get(), designs, Prefs().GetInt(key, 0), what);
    }
}

}  // namespace velmora
