/*
 * Small forwarding functions that let screens use the managers without checking for them first.
 * The lookup happens on each call; the sound and music managers set their instance in Start, so
 * requests made before that are dropped silently. The object helpers apply the same rule to scene
 * references, and the scene queries go through the behaviour passed in.
 */
#include "shell/shell_calls.h"

#include "outreach/advertisement_manager.h"
#include "platform/core/engine.h"
#include "platform/device/application.h"
#include "shell/music_manager.h"
#include "shell/sound_manager.h"

namespace velmora {

void PlayClick() {
    if (SoundManager* s = SoundManager::instance.Get()) s->PlayOneShotSound(0);
}

void StopEffects() {
    if (SoundManager* s = SoundManager::instance.Get()) s->StopSound();
}

void StartMusicFadeOut(Behaviour& owner) {
    if (MusicManager* m = MusicManager::instance.Get()) owner.StartRoutine(m->SoundFadeOut());
}

AdvertisementManager* Ads() { return AdvertisementManager::instance.Get(); }

void ShowBanner() {
    if (AdvertisementManager* a = Ads()) a->ShowAdMobBanner();
}

void HideBanner() {
    if (AdvertisementManager* a = Ads()) a->HideAdMobBanner();
}

Application* App(const Behaviour& behaviour) {
    return behaviour.GetEngine().Service<Application>();
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

// An empty reference counts as inactive and gives false.
bool ActiveInHierarchy(const Ref<GameObject>& object) {
    GameObject* o = object.Get();
    return o && o->ActiveInHierarchy();
}

int ActiveSceneNumber(const Behaviour& behaviour) {
    return behaviour.Scenes().ActiveScene().buildIndex;
}

std::string ActiveSceneName(const Behaviour& behaviour) {
    return behaviour.Scenes().ActiveScene().name;
}

}  // namespace velmora
