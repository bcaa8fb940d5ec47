#pragma once
// The desktop form of IronSource: one interstitial held by the network, answered by the
// simulated network, shown as the AdScreen's test advertisement. Every call is recorded under
// the service "ironsource".
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/ads/desktop_ad_mob.h"
#include "platform/ads/iron_source_client.h"

namespace velmora {

class DesktopIronSource : public IronSourceClient {
  public:
    explicit DesktopIronSource(DesktopAdContext context);
    ~DesktopIronSource() override;

    void SetAudience(const AdAudience& audience) override;
    void Init(const std::string& appKey) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    void AddInterstitialAdClosedHandler(const HandlerKey& key,
                                        std::function<void()> handler) override;

    size_t ClosedHandlerCount() const { return closedHandlers.size(); }
    nlohmann::json State() const;

  private:
    void Close(unsigned showing);

    DesktopAdContext context;
    std::string appKey;
    DesktopAdState state = DesktopAdState::Created;
    // Numbers each load and each show, so that an answer or a close meant for an earlier one
    // is dropped.
    unsigned loadSerial = 0, showSerial = 0;
    std::vector<std::pair<HandlerKey, std::function<void()>>> closedHandlers;
    // Read by the network's events: they outlive nothing once the client has gone.
    std::shared_ptr<DesktopIronSource*> alive;
};

}  // namespace velmora
