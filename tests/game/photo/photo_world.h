#pragma once
// The photo scenes on small scenes built in code, with the device as the game sees it: storage
// in a folder of its own, the recording file system and Android bridge, and the front end's
// photo camera (software renderer, background PNG writer).
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/photo_camera_service.h"
#include "game/game_world.h"
#include "platform/core/background_jobs.h"
#include "platform/device/desktop_android_bridge.h"
#include "platform/device/file_system.h"

namespace velmora::testing {

struct PhotoWorld : GameWorld {
    static inline int made = 0;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("velmora-photo-" + std::to_string(getpid()) + "-" + std::to_string(++made));
    Storage storage = Storage::ForDataDir(folder);
    DeviceRecorder recorder;

    explicit PhotoWorld(int apiLevel = DesktopAndroidBridge::DEFAULT_API_LEVEL, int width = 320,
                        int height = 180) {
        engine.MainCamera().SetScreenSize(width, height);
        engine.SetService(std::make_shared<FileSystem>(storage, recorder));
        engine.SetService<AndroidBridge>(
            std::make_shared<DesktopAndroidBridge>(storage, recorder, apiLevel));
        RendererOptions options;
        options.contentRoot = std::string(VELMORA_SOURCE_DIR) + "/content";
        engine.SetService<PhotoCamera>(
            std::make_shared<PhotoCameraService>(engine, storage, [options] { return options; }));
    }
    ~PhotoWorld() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // The scene under test is "Test"; the scenes the gallery leaves for follow it, empty.
    template <class Build>
    void LoadWithExits(Build build) {
        Load(build);
        auto empty = [](Scene&) { return std::string(); };
        engine.Scenes().SetSceneList(
            {{"Test", empty}, {"StartScene", empty}, {"FootPreviewScene", empty}});
    }
    std::string SceneName() { return engine.Scenes().ActiveScene().name; }

    std::filesystem::path PhotoDir() const { return storage.CameraDir() / "Velmora"; }
    std::vector<std::filesystem::path> Photos() const {
        std::vector<std::filesystem::path> found;
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator(PhotoDir(), ec))
            if (entry.path().extension() == ".png") found.push_back(entry.path());
        return found;
    }
    // Frames, each started once the background jobs are idle, for what waits on the writer's
    // jobs: a file asked for in one frame is there by the next, however busy the machine is
    // (where the jobs run on the main thread between frames, the browser, WaitIdle runs them).
    bool UntilWritten(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            SharedBackgroundJobs().WaitIdle();
            driver.Frames(1);
        }
        return condition();
    }
    std::vector<std::string> AndroidCalls() const {
        std::vector<std::string> calls;
        for (const auto& call : recorder.CallsOf("android"))
            calls.push_back(call["call"].get<std::string>());
        return calls;
    }
    nlohmann::json LastStarted() const {
        nlohmann::json found;
        for (const auto& call : recorder.CallsOf("android"))
            if (call["call"] == "startActivity") found = call["args"];
        return found;
    }
};

}  // namespace velmora::testing
