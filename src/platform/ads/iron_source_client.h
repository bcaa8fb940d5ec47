#pragma once
// What the game asks of the IronSource network: initialise and one interstitial that the
// network holds. The closed event is delivered on the main thread.
#include <functional>
#include <string>

#include "platform/device/ad_audience.h"

namespace velmora {

// Names a registered handler: its owner and the handler's name. Registering the same key
// again replaces the entry, so a registration repeated after every close adds nothing.
struct HandlerKey {
    const void* owner = nullptr;
    std::string name;
    bool operator==(const HandlerKey&) const = default;
};

class IronSourceClient {
  public:
    virtual ~IronSourceClient() = default;
    // Who the advertisements are for; asked before Init, as the network requires.
    virtual void SetAudience(const AdAudience& audience) = 0;
    virtual void Init(const std::string& appKey) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual void AddInterstitialAdClosedHandler(const HandlerKey& key,
                                                std::function<void()> handler) = 0;
};

}  // namespace velmora
