// The same check as changed_frames_test.cpp through a window's renderer: OpenGL where there is a
// display (under xvfb-run, llvmpipe), whose clipping is the GPU's; SDL's own fallback (a
// software window) elsewhere; skipped where SDL has no video at all. Each picture has its own
// renderer, so each decodes the gallery's and the offers' pictures on its own, as a window does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"
#include "support/shipped_game.h"

namespace velmora {
namespace {

// A hidden window's renderer drawing the game's frames onto a target of the screen's size.
struct WindowPicture {
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SceneRenderer> scene;
    RenderTargetId target;
    bool stale = true;  // a picture was still decoding: the next frame is drawn whole

    WindowPicture(const RendererOptions& options, int width, int height) {
        window = SDL_CreateWindow("frames", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        std::string error;
        if (window) renderer = Renderer::ForWindow(window, options, error);
        if (!renderer) return;
        scene = std::make_unique<SceneRenderer>(*renderer);
        target = renderer->CreateTarget(width, height);
    }
    ~WindowPicture() {
        scene.reset();
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
    }
    RgbaImage Frame(Engine& engine, bool changesOnly) {
        renderer->SetTarget(target);
        scene->Prepare(engine);
        if (changesOnly && !stale)
            scene->DrawChanges();
        else
            scene->Draw();
        stale = renderer->PicturesPending() > 0;
        return renderer->ReadPixels();
    }
};

struct WindowMoment {
    const char* name;  // the test's name: one test a moment, so they run side by side
    int level;
    const char* script;
};

const WindowMoment WINDOW_MOMENTS[] = {
    {"FootWash", 1, "until Soap.active timeout 10\ndrag Soap to Care/Feet hold 1\nwait 1\n"},
    {"SmellyFoot", 2, "wait 3\n"},  // the clouds waft
    {"Massage", 6, "wait 2\n"},     // the hands move
};

// Test lists show a moment by its name.
void PrintTo(const WindowMoment& moment, std::ostream* out) { *out << moment.name; }

class ChangedFramesInAWindow : public ::testing::TestWithParam<WindowMoment> {};

TEST_P(ChangedFramesInAWindow, DrawTheSamePictureAsAWholeRedraw) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
    const WindowMoment& moment = GetParam();
    {
        testing::ShippedGame game;
        ASSERT_TRUE(game.EnterLevel(moment.level)) << game.Errors();
        WindowPicture whole(game.RenderOptions(), 1920, 1080),
            changed(game.RenderOptions(), 1920, 1080);
        ASSERT_TRUE(whole.scene && changed.scene);
        Engine& engine = game.GetEngine();
        int frames = 0, differing = 0;
        std::string first;
        engine.SetRenderer([&] {
            RgbaImage expected = whole.Frame(engine, false), actual = changed.Frame(engine, true);
            ++frames;
            if (expected.pixels == actual.pixels || ++differing > 1) return;
            size_t at = 0;
            while (expected.pixels[at] == actual.pixels[at]) ++at;
            std::ostringstream text;
            text << "frame " << frames << ", pixel " << at / 4 % 1920 << "," << at / 4 / 1920;
            first = text.str();
        });
        ASSERT_TRUE(game.Play(moment.script)) << game.Errors();
        engine.SetRenderer(nullptr);
        EXPECT_EQ(differing, 0) << "of " << frames << "; first: " << first;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

INSTANTIATE_TEST_SUITE_P(Moments, ChangedFramesInAWindow, ::testing::ValuesIn(WINDOW_MOMENTS),
                         [](const ::testing::TestParamInfo<WindowMoment>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace velmora
