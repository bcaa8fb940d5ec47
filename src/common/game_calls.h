#pragma once
// Calls every part of the game makes into the long-lived players and the scene. Each player is
// reached through its instance and the call is skipped when it is not there (a scene started on
// its own, a bare test), as with any optional reference.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace velmora {

// The interface click, effect 0.
void PlayClick();
void StopEffects();
// Runs the music fade-out on the owner: it ends with the owner's scene.
void StartMusicFadeOut(Behaviour& owner);

void SetActive(const Ref<GameObject>& object, bool active);
bool ActiveInHierarchy(const Ref<GameObject>& object);
int ActiveSceneNumber(const Behaviour& behaviour);
std::string ActiveSceneName(const Behaviour& behaviour);

}  // namespace velmora
