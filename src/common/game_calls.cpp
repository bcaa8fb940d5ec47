/*
 * Forwards calls from game code to the sound and music players and to the scene, looking each
 * player up at the moment of the call, so nothing happens before that player's Start has set its
 * instance.
 */
#include "common/game_calls.h"

#include "common/music_manager.h"
#include "common/sound_manager.h"
#include "platform/core/scene_manager.h"

namespace velmora {

void PlayClick() {
    if (SoundManager* s = SoundManager::instance.Get()) s->PlayOneShotSound(0);
}

void StopEffects() {
    if (SoundManager* s = SoundManager::instance.Get()) s->StopSound();
}

void StartMusicFadeOut(Behaviour& owner) {
    // The routine belongs to the owner but turns down the music player's own source. It ends near
    // volume 0.1 and does not stop the track.
    if (MusicManager* m = MusicManager::instance.Get()) owner.StartRoutine(m->SoundFadeOut());
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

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
