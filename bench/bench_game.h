#pragma once
// The game as the photo and gallery benchmarks run it: a headless session on the real content in
// a data folder of the benchmark's own, with a software renderer standing in for the window: it
// draws every frame and lets the gallery start decoding its pictures early, as a window does.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "platform/core/frame_driver.h"
#include "platform/render/scene_renderer.h"

namespace velmora::bench {

inline std::string SourceDir() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().string();
}

struct BenchGame {
    std::filesystem::path data;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<Renderer> window;
    std::unique_ptr<SceneRenderer> scene;

    explicit BenchGame(const std::string& name, int width = 1920, int height = 1080)
        : data(std::filesystem::temp_directory_path() /
               ("velmora-bench-" + name + "-" + std::to_string(getpid()))) {
        Options options;
        options.headless = true;
        options.dataDir = data.string();
        options.contentDir = SourceDir() + "/content";
        options.width = width, options.height = height;
        options.adFill = "none";
        session = std::make_unique<GameSession>(options);
        if (std::string error = session->Start(); !error.empty())
            std::fprintf(stderr, "bench: %s\n", error.c_str());
        RendererOptions render = session->RenderOptions();
        render.decodePicturesInBackground = true;  // as a window does
        std::string error;
        window = Renderer::Offscreen(width, height, render, error);
        scene = std::make_unique<SceneRenderer>(*window);
        // As in a window: the frame is drawn inside RunFrame, before a scene switch takes effect.
        GetEngine().SetRenderer([this] { scene->Render(GetEngine()); });
        GetEngine().SetService<PicturePreload>(
            std::shared_ptr<PicturePreload>(std::shared_ptr<void>(), window.get()));
    }
    ~BenchGame() {
        GetEngine().SetService<PicturePreload>(nullptr);
        GetEngine().SetRenderer(nullptr);
        session.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    Engine& GetEngine() { return session->GetEngine(); }
    // Loads the scene and runs frames until it is the active one and has started.
    void Open(const std::string& sceneName) {
        GetEngine().Scenes().LoadScene(sceneName);
        for (int i = 0; i < 600 && GetEngine().Scenes().ActiveScene().name != sceneName; ++i)
            GetEngine().RunFrame(FrameDriver::FRAME_SECONDS);
        for (int i = 0; i < 3; ++i) GetEngine().RunFrame(FrameDriver::FRAME_SECONDS);
    }
};

}  // namespace velmora::bench
