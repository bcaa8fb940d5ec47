/*
 * Takes one interstitial through its states: a load waits as Loading until a network event makes
 * it Loaded or Failed, and a show stays Showing until Close makes it Closed and runs the
 * registered handlers. Delayed events reach the client through a weak pointer to alive and carry a
 * serial number, so one that comes after destruction, or for an earlier load or show, does
 * nothing.
 */
#include "platform/ads/desktop_iron_source.h"

#include <algorithm>

namespace velmora {

DesktopIronSource::DesktopIronSource(DesktopAdContext context)
    : context(context), alive(std::make_shared<DesktopIronSource*>(this)) {}

// An event that has already locked the pointer still finds null here, which is why the callbacks
// test both self and *self.
DesktopIronSource::~DesktopIronSource() { *alive = nullptr; }

void DesktopIronSource::SetAudience(const AdAudience& audience) {
    context.recorder.Record("ironsource", "SetAudience", ToJson(audience));
}

void DesktopIronSource::Init(const std::string& key) {
    appKey = key;
    context.recorder.Record("ironsource", "Init", {{"appKey", key}});
}

void DesktopIronSource::LoadInterstitial() {
    context.recorder.Record("ironsource", "LoadInterstitial");
    // A load while one is up or ready changes nothing, as with the network's own client.
    if (state == DesktopAdState::Showing || state == DesktopAdState::Loaded) return;
    state = DesktopAdState::Loading;
    // The fill is taken at the request, so a load whose answer is later dropped still uses up a
    // step of the plan.
    bool fills = context.network.TakeFill(AdNetwork::IronSource);
    // With loads at 0.0 and 0.2 seconds, the answer at 0.5 carries serial 1 against loadSerial 2
    // and is dropped; the one at 0.7 decides.
    unsigned serial = ++loadSerial;
    context.network.After(
        SimulatedNetwork::LOAD_SECONDS, [weak = std::weak_ptr(alive), fills, serial] {
            auto self = weak.lock();
            if (!self || !*self || (*self)->loadSerial != serial ||
                (*self)->state != DesktopAdState::Loading)
                return;
            (*self)->state = fills ? DesktopAdState::Loaded : DesktopAdState::Failed;
        });
}

bool DesktopIronSource::IsInterstitialReady() const {
    bool ready = state == DesktopAdState::Loaded;
    context.recorder.Record("ironsource", "IsInterstitialReady", {{"result", ready}});
    return ready;
}

void DesktopIronSource::ShowInterstitial() {
    context.recorder.Record("ironsource", "ShowInterstitial");
    if (state != DesktopAdState::Loaded) return;
    state = DesktopAdState::Showing;
    unsigned showing = ++showSerial;
    auto weak = std::weak_ptr(alive);
    auto close = [this, weak, showing] {
        // A delay of 0 still goes through the network and the queue, so Close runs at a drain and
        // not inside the screen's own callback.
        context.network.After(0, [weak, showing] {
            if (auto self = weak.lock(); self && *self) (*self)->Close(showing);
        });
    };
    context.screen.ShowFullScreen("Test advertisement", "IronSource interstitial " + appKey, "",
                                  close);
    if (context.headless)
        context.network.After(SimulatedNetwork::AUTO_CLOSE_SECONDS, [weak, showing] {
            if (auto self = weak.lock(); self && *self) (*self)->Close(showing);
        });
}

void DesktopIronSource::Close(unsigned showing) {
    if (state != DesktopAdState::Showing || showing != showSerial) return;
    state = DesktopAdState::Closed;
    context.screen.CloseFullScreen();
    context.recorder.Record("ironsource", "InterstitialAdClosed");
    // Handlers run from a copy, because one that registers another handler could reallocate
    // closedHandlers during the loop. The state is already Closed, so a handler may start the next
    // load.
    std::vector<std::function<void()>> handlers;
    for (auto& entry : closedHandlers) handlers.push_back(entry.second);
    for (auto& handler : handlers) handler();
}

void DesktopIronSource::AddInterstitialAdClosedHandler(const HandlerKey& key,
                                                       std::function<void()> handler) {
    context.recorder.Record("ironsource", "AddInterstitialAdClosedHandler",
                            {{"handler", key.name}});
    auto same = std::find_if(closedHandlers.begin(), closedHandlers.end(),
                             [&](auto& e) { return e.first == key; });
    if (same != closedHandlers.end())
        same->second = std::move(handler);
    else
        closedHandlers.emplace_back(key, std::move(handler));
}

nlohmann::json DesktopIronSource::State() const {
    nlohmann::json handlers = nlohmann::json::array();
    for (auto& entry : closedHandlers) handlers.push_back(entry.first.name);
    return {{"appKey", appKey},
            {"interstitial", DesktopAdStateName(state)},
            {"closedHandlers", handlers}};
}

}  // namespace velmora
