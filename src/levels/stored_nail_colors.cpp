/*
 * Recolours a scene's nails at its start from palette indexes kept in the preferences under each
 * nail's name.
 */
#include "levels/stored_nail_colors.h"

#include "common/const.h"
#include "platform/core/log.h"
#include "platform/core/sprite_renderer.h"

namespace velmora {

VELMORA_BEHAVIOUR(StoredNailColors, t) {
    t.Field("Nails", &StoredNailColors::Nails);
    t.Field("NailColors", &StoredNailColors::NailColors);
}

void PaintStoredNails(PreferenceStore& prefs, const std::vector<Ref<GameObject>>& nails,
                      const std::vector<Color>& palette, const char* what) {
    for (const Ref<GameObject>& nail : nails) {
        if (!nail) continue;
        const std::string key = Const::NAIL_COLOR + nail->Name();
        if (!prefs.HasKey(key)) continue;
        int index = prefs.GetInt(key, 0);
        // Valid indexes run from 0 to the size less one: a palette of eight accepts 0 to 7.
        if (index < 0 || index >= static_cast<int>(palette.size())) {
            Log::Warning(what, nail->Name() + ": no nail colour " + std::to_string(index));
            continue;
        }
        // The whole colour is replaced, so the palette entry's alpha also decides how opaque the
        // nail is.
        if (auto* sprite = nail->GetComponent<SpriteRenderer>()) sprite->color = palette[index];
    }
}

void StoredNailColors::Start() { PaintStoredNails(Prefs(), Nails, NailColors, "nails"); }

}  // namespace velmora
