/*
 * One script serves two tools, told apart by name: the shower raises the alpha of the water drops
 * it touches and the towel lowers it. When a drop is full, or the feet are dry, FillIt raises the
 * progress bar. The firstTimeShower flag, set by the shower before it starts that routine, makes
 * FillIt hand over to the next tool instead of ending the level.
 */
#include "levels/foot_wash/cleaning_tool.h"

#include "common/level_unlock.h"
#include "common/sound_manager.h"
#include "levels/layer_alpha.h"
#include "levels/stage_progress.h"
#include "platform/core/engine.h"

namespace velmora {

VELMORA_BEHAVIOUR(CleaningTool, t) {
    t.Field("cleanSpeed", &CleaningTool::cleanSpeed);
    t.Field("NextLvlImg", &CleaningTool::NextLvlImg);
    t.Field("WetFeet", &CleaningTool::WetFeet);
    t.Field("SecondToActivate", &CleaningTool::SecondToActivate);
    t.Field("NextToactivate", &CleaningTool::NextToactivate);
    t.Field("firstTimeShower", &CleaningTool::firstTimeShower);
}

namespace {
constexpr float DRY = 0.1f;
}  // namespace

void CleaningTool::OnTriggerStay(Collider2D& other) {
    GameObject& drop = *other.gameObject();
    if (drop.Tag() != "WaterBubble") return;
    const std::string& self = gameObject()->Name();
    // The first rinse in FeetColider asks for a bar below 0.5 and this pass for one above it, so
    // with the same bar assigned to both, a shower contact serves one or the other.
    if (self == "Shower" && NextLvlImg && NextLvlImg->FillAmount() > 0.5f)
        FillDrop(drop);
    else if (self == "Towel" && LayerAlpha(&drop) > DRY)
        DryDrop(drop);
}

void CleaningTool::FillDrop(GameObject& drop) {
    SoundManager* sound = SoundManager::instance.Get();
    if (sound) sound->StartGatedLoop(1);
    AddLayerAlpha(&drop, cleanSpeed);
    // At the default speed of 0.02, a drop starting invisible needs about 45 contact callbacks to
    // get here; it is then set to full white.
    if (LayerAlpha(&drop) < 0.9f) return;
    if (sound) sound->EndGatedLoop();
    firstTimeShower = true;
    SetLayerColor(&drop, Color::White(1));
    StartRoutine(FillIt(0.8f));
}

void CleaningTool::DryDrop(GameObject& drop) {
    SoundManager* sound = SoundManager::instance.Get();
    if (sound) sound->StartGatedLoop(4);
    AddLayerAlpha(&drop, -cleanSpeed);
    if (LayerAlpha(&drop) > DRY) return;
    // With its collider off and its alpha at 0, a dried drop no longer takes part in the rubbing.
    EnableCollider(&drop, false);
    SetLayerColor(&drop, Color::White(0));
    // Returns with the towel sound still looping, because there is more to dry.
    if (FeetStillWet(drop)) return;
    if (sound) sound->EndGatedLoop();
    if (WetFeet) WetFeet->SetActive(false);
    StartRoutine(FillIt(1));
}

// The wet shine over both feet, when it is itself a drop, is what the towel must dry (about 2 s
// of rubbing); the small drops go with it. Without one, any wet drop dried is enough.
bool CleaningTool::FeetStillWet(const GameObject& dried) const {
    const GameObject* shine = WetFeet.Get();
    // While the shine is active, drying a small drop gives true and the level goes on; drying the
    // shine itself gives false and the level can end.
    return shine && &dried != shine && shine->Tag() == "WaterBubble" && shine->ActiveInHierarchy();
}

Routine CleaningTool::FillIt(float value) {
    while (NextLvlImg && NextLvlImg->FillAmount() <= value) {
        co_await WaitForEndOfGameFrame{};
        Image* bar = NextLvlImg.Get();
        if (!bar) co_return;
        bar->SetFillAmount(bar->FillAmount() + 0.02f);
        // Below the target the loop just keeps stepping; the hand-over and the ending run once it
        // is reached.
        if (bar->FillAmount() < value) continue;
        if (firstTimeShower) {
            OfferTool(SecondToActivate.Get());
            // The shower's parent is hidden, which takes the whole tool off the screen with it.
            if (GameObject* tool = gameObject()->Parent()) tool->SetActive(false);
            co_return;
        }
        if (bar->FillAmount() >= 1) {
            ShowNextButton(NextToactivate.Get());
            UnlockLevelAfter(Prefs(), 1);
            HideBarFrame(bar);
            // Left until last because this routine was started on the very object being switched
            // off.
            gameObject()->SetActive(false);
            co_return;
        }
        EnableCollider(gameObject(), false);
    }
}

}  // namespace velmora
