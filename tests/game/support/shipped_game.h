#pragma once
// The real game from its splash, on the shipped content and a fresh data folder of its own,
// played headless through the script language (docs/script.md). Faults that depend on where
// things lie in a scene show only here, never in a scene built in code.
#include <memory>
#include <sstream>
#include <string>

#include "app/headless_runner.h"
#include "app/offscreen_view.h"
#include "content_run.h"
#include "platform/core/engine.h"

namespace velmora::testing {

class ShippedGame {
  public:
    // A screen of that size; the game has run its first frame on the splash.
    explicit ShippedGame(int width = 1920, int height = 1080);

    // Runs the lines of a script; false when a line failed (Errors() says which and why).
    bool Play(const std::string& script);
    std::string Errors() const { return err.str(); }

    // From the splash, through the start menu, to the level selection with every level
    // unlocked; false when it did not get there.
    bool OpenLevelSelection();
    // From the splash, through the start menu and the level selection, into care level 1 to 7
    // with every level unlocked; false when it did not get there.
    bool EnterLevel(int level);
    // Past the splash, then the scene loaded by name as a level's next button would; false when
    // it did not get there.
    bool Open(const std::string& scene);
    // The first object the selector names, active ones first; nullptr when none does.
    GameObject* Find(const std::string& selector);
    Engine& GetEngine() { return run.GetEngine(); }
    // What the game's renderers are made with (the shipped content).
    RendererOptions RenderOptions() const { return run.session->RenderOptions(); }
    int Pref(const std::string& key, int fallback = -1);
    // Draws the current frame into a PNG file as the window would; an error message, empty on
    // success. The first call sets up the drawing, and with it the art's alpha hit tests.
    std::string Screenshot(const std::string& file);
    // Draws every later frame as the window would (--draw); a photo is then read from the
    // frame drawn. An error message, empty on success.
    std::string DrawEveryFrame();
    // The game's data folder (its store, its photos).
    const std::filesystem::path& DataDir() const { return run.data; }

  private:
    std::string MakeView();
    ContentRun run;
    std::ostringstream out, err;
    std::unique_ptr<HeadlessRunner> runner;
    std::unique_ptr<OffscreenView> view;
};

}  // namespace velmora::testing
