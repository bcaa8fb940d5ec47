#pragma once
// The screens' calls into the long-lived players and the advertising manager. Each singleton is
// reached through its instance and the call is skipped when it is not there (a scene started on
// its own, a bare test), as with any optional reference.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace velmora {

class AdvertisementManager;
class Application;

// The interface click, effect 0.
void PlayClick();
void StopEffects();
// Runs the music fade-out on the owner: it ends with the owner's scene.
void StartMusicFadeOut(Behaviour& owner);
// The advertising manager, or nullptr.
AdvertisementManager* Ads();
void ShowBanner();
void HideBanner();
// The application service, or nullptr in a bare engine.
Application* App(const Behaviour& behaviour);

void SetActive(const Ref<GameObject>& object, bool active);
bool ActiveInHierarchy(const Ref<GameObject>& object);
int ActiveSceneNumber(const Behaviour& behaviour);
std::string ActiveSceneName(const Behaviour& behaviour);

}  // namespace velmora
