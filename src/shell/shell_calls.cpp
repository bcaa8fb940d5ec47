/*
 * Reads the manager's static instance on each call instead of keeping a pointer, so callers get
 * whatever manager exists at that moment, or null.
 */
#include "shell/shell_calls.h"

#include "outreach/advertisement_manager.h"
#include "platform/core/engine.h"
#include "platform/device/application.h"

namespace velmora {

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

}  // namespace velmora
