/*
 * Runs the gallery's quit and back dialogs and the way out of the scene. The dialog buttons hide
 * the AdMob banner when a dialog opens and show it again when it is declined; a confirmed dialog
 * asks for the leaving interstitial, then requests the next scene. The advertisement and sound
 * managers are looked up on use, so the dialogs still work where either is absent.
 */
#include "photo/ui_galery.h"

#include "common/const.h"
#include "common/sound_manager.h"
#include "outreach/advertisement_manager.h"
#include "platform/core/engine.h"

namespace velmora {

VELMORA_BEHAVIOUR(UiGalery, t) {
    t.Field("QuitMenu", &UiGalery::QuitMenu);
    t.Field("BackMenu", &UiGalery::BackMenu);
    t.Field("BackButton", &UiGalery::BackButton);
    t.Field("PreviewPanel", &UiGalery::PreviewPanel);
    t.Field("CrossBtn", &UiGalery::CrossBtn);
    t.Method("OnQuitButtnPress", &UiGalery::OnQuitButtnPress);
    t.Method("OnQuitYesPress", &UiGalery::OnQuitYesPress);
    t.Method("OnQuitNoPress", &UiGalery::OnQuitNoPress);
    t.Method("OnBackPress", &UiGalery::OnBackPress);
    t.Method("OnBackYesPress", &UiGalery::OnBackYesPress);
    t.Method("OnBackNoPress", &UiGalery::OnBackNoPress);
    t.Method("OnPreviewPress", &UiGalery::OnPreviewPress);
}

namespace {
AdvertisementManager* Ads() { return AdvertisementManager::instance.Get(); }
bool Shown(const Ref<GameObject>& object) { return object && object->ActiveInHierarchy(); }
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void UiGalery::Start() {
    if (!Ads()) return;
    Ads()->SetCrossPromoButton(CrossBtn.Get());
    Ads()->ShowAdMobBanner();
}

void UiGalery::Update() {
    if (!GetEngine().GetInput().GetBackKeyDown() || !Shown(BackButton)) return;
    // One press closes one thing, tested in this order: with QuitMenu and PreviewPanel both up,
    // the first press closes QuitMenu and the second the panel. With none of the three up, the
    // press opens BackMenu.
    if (Shown(QuitMenu))
        Show(QuitMenu, false);
    else if (Shown(BackMenu))
        Show(BackMenu, false);
    else if (Shown(PreviewPanel))
        Show(PreviewPanel, false);
    else
        Show(BackMenu, true);
}

void UiGalery::Click() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShotSound(0);
}

void UiGalery::OnQuitButtnPress() {
    if (Ads()) Ads()->HideAdMobBanner();
    Show(QuitMenu, true);
    Click();
}

void UiGalery::OnQuitYesPress() {
    if (Ads()) Ads()->ShowLeavingGalleryInterstitial();
    Click();
    Scenes().LoadScene(Const::START_SCENE);
}

void UiGalery::OnQuitNoPress() {
    if (Ads()) Ads()->ShowAdMobBanner();
    Click();
    Show(QuitMenu, false);
}

void UiGalery::OnBackPress() {
    if (Ads()) Ads()->HideAdMobBanner();
    Click();
    Show(BackMenu, true);
}

void UiGalery::OnBackYesPress() {
    if (Ads()) {
        Ads()->HideAdMobBanner();
        Ads()->ShowLeavingGalleryInterstitial();
    }
    Click();
    Prefs().SetInt(Const::LOADED_GALERY, 1);
    // The flag defaults to 0, so a gallery opened without it being set leads to PREVIEW_SCENE; a
    // nonzero value leads to START_SCENE.
    bool fromStart = Prefs().GetInt(Const::LOADED_GALERY_START, 0) != 0;
    Scenes().LoadScene(fromStart ? Const::START_SCENE : Const::PREVIEW_SCENE);
}

void UiGalery::OnBackNoPress() {
    if (Ads()) Ads()->ShowAdMobBanner();
    Click();
    Show(BackMenu, false);
}

void UiGalery::OnPreviewPress() {
    Click();
    Show(PreviewPanel, false);
}

}  // namespace velmora
