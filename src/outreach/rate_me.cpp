/*
 * Builds store addresses from the application's settings and a button press opens or shares them.
 * Start has to run before any button is used, because it caches the identifier and company name
 * that end those addresses. The Store field picks the address in each handler.
 */
#include "outreach/rate_me.h"

#include "platform/core/engine.h"
#include "platform/device/android_bridge.h"
#include "platform/device/application.h"

namespace velmora {

VELMORA_BEHAVIOUR(RateMe, t) {
    t.Field("Store", &RateMe::Store);
    t.Method("OnButton_Rate", &RateMe::OnButton_Rate);
    t.Method("OnButton_MoreApps", &RateMe::OnButton_MoreApps);
    t.Method("OnButton_Share", &RateMe::OnButton_Share);
}

namespace {

// Begins with "&" because it is appended to an address whose query has already been opened by
// amazonAppPage.
constexpr const char* AMAZON_ALL_APPS = "&showAll=1";

std::string WithPluses(std::string text) {
    for (char& c : text)
        if (c == ' ') c = '+';
    return text;
}

}  // namespace

void RateMe::Awake() { instance = this; }

void RateMe::Start() {
    Application* app = GetEngine().Service<Application>();
    if (!app) return;
    bundleIdentifier = app->Identifier();
    channelName = app->CompanyName();
}

// The result is a settings prefix with the identifier joined on directly, so the prefix must end
// exactly where the identifier belongs.
std::string RateMe::AppPage() const {
    Application* app = GetEngine().Service<Application>();
    if (!app) return {};
    const StoreLinks& stores = app->Settings().stores;
    switch (Store) {
        case SelectStore::Google_Play:
            return stores.googlePlayAppPage + bundleIdentifier;
        case SelectStore::Amazon_Store:
            return stores.amazonAppPage + bundleIdentifier;
        case SelectStore::App_Store:
            return {};
    }
    return {};
}

void RateMe::Open(const std::string& url) {
    if (Application* app = GetEngine().Service<Application>()) app->OpenUrl(url);
}

void RateMe::OnButton_Rate() {
    // AppPage has no address for the App Store, so nothing is opened there.
    if (Store != SelectStore::App_Store) Open(AppPage());
}

void RateMe::OnButton_MoreApps() {
    // Spaces can't stand in an address: "Two Words" becomes "Two+Words". The member itself is
    // overwritten, so ChannelName() returns the plus form from then on; a second press finds no
    // spaces and changes nothing.
    channelName = WithPluses(channelName);
    Application* app = GetEngine().Service<Application>();
    if (!app) return;
    const StoreLinks& stores = app->Settings().stores;
    if (Store == SelectStore::Amazon_Store)
        Open(stores.amazonAppPage + bundleIdentifier + AMAZON_ALL_APPS);
    else if (Store == SelectStore::Google_Play)
        Open(stores.googlePlayDeveloperPage + channelName);
}

void RateMe::OnButton_Share() {
    AndroidBridge* bridge = GetEngine().Service<AndroidBridge>();
    Application* app = GetEngine().Service<Application>();
    if (!bridge || !app) return;
    std::string link = AppPage();
    IntentRef intent = bridge->NewIntent();
    bridge->SetAction(intent, bridge->IntentConstant(IntentField::ActionSend));
    bridge->SetType(intent, "text/plain");
    bridge->PutExtra(intent, bridge->IntentConstant(IntentField::ExtraSubject), app->ProductName());
    bridge->PutExtra(intent, bridge->IntentConstant(IntentField::ExtraText), link);
    bridge->StartActivity(bridge->CurrentActivity(), intent);
}

}  // namespace velmora
