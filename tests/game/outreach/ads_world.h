#pragma once
// The advertising manager in a splash scene of its own, over the desktop networks, with the
// build settings, the Android bridge and a few named scenes to move between.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "outreach/advertisement_manager.h"
#include "platform/ads/desktop_ads.h"
#include "platform/core/frame_driver.h"
#include "platform/core/ui.h"
#include "platform/device/application.h"
#include "platform/device/desktop_android_bridge.h"

namespace velmora::testing {

// One run of the game: a table of cases makes one world per case.
struct AdsWorld {
    static inline int made = 0;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("velmora-outreach-" + std::to_string(getpid()) + "-" + std::to_string(++made));
    Storage storage = Storage::ForDataDir(folder / "data");
    DeviceRecorder recorder;
    Engine engine;
    FrameDriver driver{engine};
    DesktopAds* ads = nullptr;
    BuildSettings settings;
    Ref<Image> fade;
    Ref<Text> caption;

    // The scenes, by number: the manager's splash, the start menu, the level selection, a level.
    static inline const std::vector<std::string> SCENES{"SplashScene", "StartScene",
                                                        "ChooseLevelScene", "FootWashScene"};

    AdsWorld() {
        settings.ads = {"app-id", "banner-id", "unit-1", "unit-2", "unit-3", "iron-key"};
        settings.plugins.crossPromotionUrl = "https://offers.example/a.json";
        settings.plugins.crossPromotionBackupUrl = "https://offers.example/b.json";
        engine.SetService(std::make_shared<Application>(settings, recorder,
                                                        ApplicationOptions{true, false, "true"}));
        engine.SetService<AndroidBridge>(std::make_shared<DesktopAndroidBridge>(storage, recorder));
        ads = &InstallDesktopAds(
            engine, recorder,
            {true, std::filesystem::path(VELMORA_SOURCE_DIR) / "content", folder / "data"});
    }
    ~AdsWorld() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Loads the splash scene with the manager (fill set first) and runs until its loads answered.
    void Start(const std::string& fill = "all") {
        EXPECT_EQ(SetAdFill(engine, fill), "");
        std::vector<SceneEntry> list;
        for (const std::string& name : SCENES)
            list.push_back({name, [this, name](Scene& s) {
                                if (name == "SplashScene") BuildManager(s);
                                return std::string();
                            }});
        engine.Scenes().SetSceneList(list);
        engine.Scenes().LoadScene(0);
        driver.Seconds(0.6f);
    }
    void BuildManager(Scene& s) {
        GameObject* root = s.CreateObject("AdvertisementManager");
        GameObject* canvas = s.CreateObject("FadeCanvas", root);
        canvas->AddComponent<Canvas>()->sortingLayer = "Overlay";
        GameObject* image = s.CreateObject("ImageFade", canvas);
        image->AddComponent<RectTransform>()->size = {1920, 1080};
        fade = image->AddComponent<Image>();
        GameObject* text = s.CreateObject("TextLoading", canvas);
        caption = text->AddComponent<Text>();
        caption->text = "Loading...";
        auto* manager = root->AddComponent<AdvertisementManager>();
        manager->imageFade = fade;
        manager->textLoading = caption;
    }
    void Load(const std::string& scene) {
        engine.Scenes().LoadScene(scene);
        driver.Frames(2);
    }

    AdvertisementManager& Manager() { return *AdvertisementManager::instance.Get(); }
    float FadeAlpha() { return fade->FadeAlpha(); }
    float CaptionAlpha() { return caption->color.a; }
    // Which network's test advertisement is up: "admob", "ironsource" or "".
    std::string Showing() {
        nlohmann::json state = AdsState(engine);
        if (state["ironsource"]["interstitial"] == "showing") return "ironsource";
        for (auto& ad : state["admob"]["interstitials"])
            if (ad["state"] == "showing") return "admob " + ad["adUnitId"].get<std::string>();
        return "";
    }
    // Lets the shown advertisement close by itself (headless) and the overlay fade away.
    void CloseAndSettle() { driver.Seconds(SimulatedNetwork::AUTO_CLOSE_SECONDS + 2.1f); }
};

}  // namespace velmora::testing
