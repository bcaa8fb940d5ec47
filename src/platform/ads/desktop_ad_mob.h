#pragma once
// The desktop form of AdMob: loads are answered by the simulated network, a shown interstitial
// is the test advertisement of the AdScreen, the banner its strip at the bottom. Every call is
// recorded under the service "admob".
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/ads/ad_mob_client.h"
#include "platform/ads/ad_screen.h"
#include "platform/ads/simulated_network.h"
#include "platform/device/device_recorder.h"

namespace velmora {

// Where a desktop advertisement is in its life, as the dump shows it.
enum class DesktopAdState { Created, Loading, Loaded, Failed, Showing, Closed, Destroyed };
const char* DesktopAdStateName(DesktopAdState state);

struct DesktopAdContext {
    SimulatedNetwork& network;
    AdScreen& screen;
    DeviceRecorder& recorder;
    bool headless = false;
};

class DesktopAdMob : public AdMobClient {
  public:
    explicit DesktopAdMob(DesktopAdContext context) : context(context) {}

    void SetAudience(const AdAudience& audience) override;
    void Initialize(const std::string& appId) override;
    std::shared_ptr<AdMobInterstitial> NewInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<AdMobBanner> NewBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) override;

    // Every interstitial not yet destroyed and the banners, for the dump.
    nlohmann::json State() const;

  private:
    DesktopAdContext context;
    std::string appId;
    int nextSerial = 1;  // numbers the interstitials in the order they were made
    std::vector<std::weak_ptr<AdMobInterstitial>> interstitials;
    std::vector<std::weak_ptr<AdMobBanner>> banners;
};

}  // namespace velmora
