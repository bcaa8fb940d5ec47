#pragma once
// The menus' calls into the advertising manager and the application, and (from
// common/game_calls.h) into the players and the scene. The call is skipped when the service is
// not there (a scene started on its own, a bare test), as with any optional reference.
#include "common/game_calls.h"
#include "platform/core/behaviour.h"

namespace velmora {

class AdvertisementManager;
class Application;

// The advertising manager, or nullptr.
AdvertisementManager* Ads();
void ShowBanner();
void HideBanner();
// The application service, or nullptr in a bare engine.
Application* App(const Behaviour& behaviour);

}  // namespace velmora
