#pragma once
// What the game asks of the AdMob network: initialise, interstitials per ad unit id, and one
// banner. Events (closed, loaded, failed) are delivered on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/device/ad_audience.h"

namespace velmora {

// The request a load is made with. The game's requests are always empty: no keywords,
// targeting, test devices or extras.
struct AdRequest {};

// The banner's size kind: the full screen width, a height the network picks for the device.
enum class AdSize { SmartBanner };
enum class AdPosition { Bottom };

// What an event carries: the failure's message for a failed load, else empty.
struct AdEventArgs {
    std::string message;
};
// Called on the main thread with the object that raised the event.
using AdEventHandler = std::function<void(const void* sender, const AdEventArgs& args)>;

class AdMobInterstitial {
  public:
    virtual ~AdMobInterstitial() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Frees the advertisement; the object raises no events afterwards.
    virtual void Destroy() = 0;
    virtual void OnAdClosed(AdEventHandler handler) = 0;
};

class AdMobBanner {
  public:
    virtual ~AdMobBanner() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void OnAdLoaded(AdEventHandler handler) = 0;
    virtual void OnAdFailedToLoad(AdEventHandler handler) = 0;
};

class AdMobClient {
  public:
    virtual ~AdMobClient() = default;
    // Who the advertisements are for; asked before Initialize, as the network requires.
    virtual void SetAudience(const AdAudience& audience) = 0;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<AdMobInterstitial> NewInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<AdMobBanner> NewBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
};

}  // namespace velmora
