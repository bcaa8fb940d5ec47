#pragma once
// A bare engine with the desktop advertising networks and plug-ins installed, headless, with
// their files in a folder of its own that goes with the fixture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/ads/desktop_ads.h"
#include "platform/core/frame_driver.h"

namespace velmora::testing {

class AdsFixture : public ::testing::Test {
  protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("velmora-ads-" + std::to_string(getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    DeviceRecorder recorder;
    Engine engine;
    FrameDriver driver{engine};
    DesktopAds* ads = nullptr;

    void SetUp() override {
        std::filesystem::create_directories(folder / "content" / "crosspromo");
        ads = &InstallDesktopAds(engine, recorder, {true, folder / "content", folder / "data"});
        engine.Scenes().SetSceneList({{"Test", [](Scene&) { return std::string(); }}});
        engine.Scenes().LoadScene(0);
        driver.Frames(1);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Calls of one service whose name is call, in order.
    size_t Count(const std::string& service, const std::string& call) {
        size_t n = 0;
        for (auto& c : recorder.CallsOf(service)) n += c["call"] == call;
        return n;
    }
};

}  // namespace velmora::testing
