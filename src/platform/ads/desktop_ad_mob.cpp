/*
 * Plays the AdMob network on the desktop. A load takes its outcome from the simulated network at
 * once but learns it LOAD_SECONDS later, in a delayed callback that moves the advertisement's
 * state; shown advertisements are drawn on the shared AdScreen. The callbacks hold weak pointers,
 * as do the client's own lists, so the callers own the advertisements and an answer for one
 * already released is dropped. Calls are recorded even when the current state turns them into
 * no-ops.
 */
#include "platform/ads/desktop_ad_mob.h"

#include <algorithm>

namespace velmora {
namespace {

using nlohmann::json;

// Goes from Created through Loading to Loaded or Failed, and from Loaded through Showing to
// Closed. Destroyed is final: a later LoadAd is recorded and ignored. It has to be owned by a
// shared_ptr, since weak_from_this would otherwise be empty and no answer or close would arrive.
class DesktopInterstitial : public AdMobInterstitial,
                            public std::enable_shared_from_this<DesktopInterstitial> {
  public:
    DesktopInterstitial(DesktopAdContext context, std::string adUnitId, int serial)
        : context(context), adUnitId(std::move(adUnitId)), serial(serial) {}

    void LoadAd(const AdRequest&) override {
        Record("LoadAd");
        if (state == DesktopAdState::Destroyed) return;
        state = DesktopAdState::Loading;
        // Taken here and carried in the callback, so a fill plan changed while the load is pending
        // does not alter this load's answer.
        bool fills = context.network.TakeFill(AdNetwork::AdMob);
        context.network.After(SimulatedNetwork::LOAD_SECONDS, [weak = weak_from_this(), fills] {
            // An advertisement destroyed during the load stays Destroyed. With two loads pending,
            // the first answer settles the state and the second finds it no longer Loading.
            if (auto self = weak.lock(); self && self->state == DesktopAdState::Loading)
                self->state = fills ? DesktopAdState::Loaded : DesktopAdState::Failed;
        });
    }
    bool IsLoaded() const override {
        bool loaded = state == DesktopAdState::Loaded;
        context.recorder.Record("admob", "Interstitial.IsLoaded",
                                {{"adUnitId", adUnitId}, {"serial", serial}, {"result", loaded}});
        return loaded;
    }
    void Show() override {
        Record("Show");
        if (state != DesktopAdState::Loaded) return;
        state = DesktopAdState::Showing;
        auto weak = weak_from_this();
        auto close = [weak] {
            // The press only queues the close. Close makes the screen clear its close action,
            // which is the very function running at this point, so the work is left to a later
            // network callback.
            if (auto self = weak.lock())
                self->context.network.After(0, [weak] {
                    if (auto s = weak.lock()) s->Close();
                });
        };
        context.screen.ShowFullScreen("Test advertisement", "AdMob interstitial " + adUnitId, "",
                                      close);
        if (context.headless)
            context.network.After(SimulatedNetwork::AUTO_CLOSE_SECONDS, [weak] {
                // May come after the close control has already done its work; Close then finds the
                // state is not Showing and returns, so the handlers are not called twice for one
                // showing.
                if (auto s = weak.lock()) s->Close();
            });
    }
    void Destroy() override {
        Record("Destroy");
        // Takes down the page only if it is this advertisement's own, as the screen is shared. No
        // close event follows: a queued Close finds the state Destroyed.
        if (state == DesktopAdState::Showing) context.screen.CloseFullScreen();
        state = DesktopAdState::Destroyed;
        closedHandlers.clear();
    }
    void OnAdClosed(AdEventHandler handler) override {
        Record("OnAdClosed");
        closedHandlers.push_back(std::move(handler));
    }
    json State() const {
        return {{"adUnitId", adUnitId}, {"serial", serial}, {"state", DesktopAdStateName(state)}};
    }
    DesktopAdState Current() const { return state; }

  private:
    void Close() {
        if (state != DesktopAdState::Showing) return;
        state = DesktopAdState::Closed;
        context.screen.CloseFullScreen();
        context.recorder.Record("admob", "AdClosed", {{"adUnitId", adUnitId}, {"serial", serial}});
        // Iterates over a copy because a handler may call Destroy, which clears the list, or add
        // another handler. The state is already Closed by now, so a handler can load again at
        // once.
        for (auto& handler : std::vector(closedHandlers)) handler(this, {});
    }
    void Record(const std::string& call) {
        context.recorder.Record("admob", "Interstitial." + call,
                                {{"adUnitId", adUnitId}, {"serial", serial}});
    }

    DesktopAdContext context;
    std::string adUnitId;
    int serial;
    DesktopAdState state = DesktopAdState::Created;
    std::vector<AdEventHandler> closedHandlers;
};

// Keeps two independent facts, whether an advertisement is loaded and whether the game wants it
// visible. Show and Hide may therefore come before the answer; Answer draws by whichever was
// called last.
class DesktopBanner : public AdMobBanner, public std::enable_shared_from_this<DesktopBanner> {
  public:
    DesktopBanner(DesktopAdContext context, std::string adUnitId)
        : context(context), adUnitId(std::move(adUnitId)) {}

    void LoadAd(const AdRequest&) override {
        Record("LoadAd");
        state = DesktopAdState::Loading;
        bool fills = context.network.TakeFill(AdNetwork::AdMob);
        context.network.After(SimulatedNetwork::LOAD_SECONDS, [weak = weak_from_this(), fills] {
            if (auto self = weak.lock()) self->Answer(fills);
        });
    }
    void Show() override {
        Record("Show");
        visible = true;
        Draw();
    }
    void Hide() override {
        Record("Hide");
        visible = false;
        Draw();
    }
    void OnAdLoaded(AdEventHandler handler) override {
        Record("OnAdLoaded");
        loaded.push_back(std::move(handler));
    }
    void OnAdFailedToLoad(AdEventHandler handler) override {
        Record("OnAdFailedToLoad");
        failed.push_back(std::move(handler));
    }
    json State() const {
        return {{"adUnitId", adUnitId},
                {"state", DesktopAdStateName(state)},
                {"visible", visible},
                {"drawn", context.screen.BannerShown()}};
    }

  private:
    void Answer(bool fills) {
        state = fills ? DesktopAdState::Loaded : DesktopAdState::Failed;
        context.recorder.Record("admob", fills ? "BannerLoaded" : "BannerFailedToLoad",
                                {{"adUnitId", adUnitId}});
        AdEventArgs args{fills ? "" : "no fill"};
        // Copied for the same reason as the interstitial's handlers: one may register another
        // while the loop runs.
        for (auto& handler : std::vector(fills ? loaded : failed)) handler(this, args);
        // Comes after the handlers, so a Hide or Show made by one of them decides what is drawn.
        Draw();
    }
    // A banner is drawn only while it is both loaded and shown.
    void Draw() {
        context.screen.SetBanner(visible && state == DesktopAdState::Loaded,
                                 "Test banner: AdMob " + adUnitId);
    }
    void Record(const std::string& call) {
        context.recorder.Record("admob", "Banner." + call, {{"adUnitId", adUnitId}});
    }

    DesktopAdContext context;
    std::string adUnitId;
    DesktopAdState state = DesktopAdState::Created;
    // Starts true: a banner appears as soon as it loads, without a call to Show, unless Hide came
    // first.
    bool visible = true;
    std::vector<AdEventHandler> loaded, failed;
};

}  // namespace

const char* DesktopAdStateName(DesktopAdState state) {
    switch (state) {
        case DesktopAdState::Created:
            return "created";
        case DesktopAdState::Loading:
            return "loading";
        case DesktopAdState::Loaded:
            return "loaded";
        case DesktopAdState::Failed:
            return "failed";
        case DesktopAdState::Showing:
            return "showing";
        case DesktopAdState::Closed:
            return "closed";
        case DesktopAdState::Destroyed:
            return "destroyed";
    }
    // Reached only by a value outside the enum. With no default case, compilers that check
    // switches can point out an enumerator added without a name.
    return "?";
}

void DesktopAdMob::SetAudience(const AdAudience& audience) {
    context.recorder.Record("admob", "SetAudience", ToJson(audience));
}

void DesktopAdMob::Initialize(const std::string& id) {
    appId = id;
    context.recorder.Record("admob", "Initialize", {{"appId", id}});
}

std::shared_ptr<AdMobInterstitial> DesktopAdMob::NewInterstitial(const std::string& adUnitId) {
    // Drops the entries whose advertisements the callers have released, so the list does not grow
    // with each interstitial made over a long session.
    std::erase_if(interstitials, [](const auto& weak) { return weak.expired(); });
    int serial = nextSerial++;
    context.recorder.Record("admob", "NewInterstitial",
                            {{"adUnitId", adUnitId}, {"serial", serial}});
    auto ad = std::make_shared<DesktopInterstitial>(context, adUnitId, serial);
    interstitials.push_back(ad);
    return ad;
}

std::shared_ptr<AdMobBanner> DesktopAdMob::NewBanner(const std::string& adUnitId, AdSize,
                                                     AdPosition) {
    context.recorder.Record(
        "admob", "NewBanner",
        {{"adUnitId", adUnitId}, {"size", "SmartBanner"}, {"position", "Bottom"}});
    auto banner = std::make_shared<DesktopBanner>(context, adUnitId);
    banners.push_back(banner);
    return banner;
}

json DesktopAdMob::State() const {
    json out{{"appId", appId}, {"interstitials", json::array()}, {"banners", json::array()}};
    // An advertisement that is destroyed but still held by its caller is left out too. The cast
    // holds because NewInterstitial alone fills this list, and with DesktopInterstitial objects.
    for (auto& weak : interstitials)
        if (auto ad = std::static_pointer_cast<DesktopInterstitial>(weak.lock());
            ad && ad->Current() != DesktopAdState::Destroyed)
            out["interstitials"].push_back(ad->State());
    for (auto& weak : banners)
        if (auto b = weak.lock())
            out["banners"].push_back(std::static_pointer_cast<DesktopBanner>(b)->State());
    return out;
}

}  // namespace velmora
