/*
 * Plays the shipped game by feeding script text to a headless runner that writes into the object's
 * own streams. The constructor starts the session before it builds the runner from the session's
 * hooks. Play carries the navigation methods, whose scripts begin on the splash and so expect a
 * game that has not left it. Screenshot and DrawEveryFrame share one offscreen view, made by
 * whichever is called first.
 */
#include "support/shipped_game.h"

#include <stdexcept>

#include "app/photo_camera_service.h"
#include "app/selector.h"

namespace velmora::testing {

namespace {
// Each game of a test has a data folder of its own, also when two are open at once.
std::string NextRunName() {
    // Counts across all games of the process, so two open at once get shipped-game-1 and
    // shipped-game-2.
    static int made = 0;
    return "shipped-game-" + std::to_string(++made);
}
}  // namespace

ShippedGame::ShippedGame(int width, int height) : run(NextRunName(), 7) {
    // Set before the session starts, so the first frame already has this size.
    GetEngine().MainCamera().SetScreenSize(width, height);
    if (std::string error = run.session->Start(); !error.empty())
        throw std::runtime_error("the game does not start: " + error);
    RunnerHooks hooks;
    hooks.dump = run.session->Providers();
    hooks.setAdFill = run.session->AdFillSetter();
    runner = std::make_unique<HeadlessRunner>(GetEngine(), hooks, out, err, false);
}

bool ShippedGame::Play(const std::string& script) {
    std::istringstream lines(script);
    return runner->Run(lines) == 0 && !runner->AnyFailed();
}

bool ShippedGame::OpenLevelSelection() {
    // The preference comes first, so it is in place before the level selection loads. A step that
    // times out makes the whole call return false.
    return Play(
        "pref set LevelUnloced 7\n"
        "until StartButton.active timeout 10\n"
        "click @SimpleHideSplash.OnStartButtonClicked\n"
        "until scene == StartScene timeout 10\n"
        "click @UiStart.PlayButtonPress\n"
        "until scene == ChooseLevelScene timeout 10\n");
}

bool ShippedGame::EnterLevel(int level) {
    // Indexed by level - 1, so level must be 1 to 7; level 3 waits for PedicureScene.
    static const char* const SCENES[] = {
        "FootWashScene",      "SmellyFootScene",  "PedicureScene",      "FishSpaScene",
        "EssentialOilsScene", "FootMassageScene", "FootDecorationScene"};
    const std::string n = std::to_string(level);
    return OpenLevelSelection() && Play("until @ChooseLevelUi.Lv" + n +
                                        ".interactable timeout 10\n"
                                        "click @ChooseLevelUi.Lv" +
                                        n +
                                        "\n"
                                        "until scene == " +
                                        SCENES[level - 1] + " timeout 20\nframes 2\n");
}

bool ShippedGame::Open(const std::string& scene) {
    if (!Play("until StartButton.active timeout 10\n"
              "click @SimpleHideSplash.OnStartButtonClicked\n"
              "until scene == StartScene timeout 10\n"))
        return false;
    // Asks the engine directly, so any scene can be reached without unlocking or playing the
    // levels before it.
    GetEngine().Scenes().LoadScene(scene);
    // Its behaviours start in the frame after the switch.
    return Play("until scene == " + scene + " timeout 10\nframes 2\n");
}

GameObject* ShippedGame::Find(const std::string& selector) {
    return FindObject(GetEngine(), selector).object;
}

int ShippedGame::Pref(const std::string& key, int fallback) {
    return GetEngine().Prefs().GetInt(key, fallback);
}

std::string ShippedGame::MakeView() {
    std::string error;
    // An existing view is kept, and error then stays empty, which callers take as success.
    if (!view) view = OffscreenView::Create(GetEngine(), run.session->RenderOptions(), error);
    return error;
}

std::string ShippedGame::Screenshot(const std::string& file) {
    if (std::string error = MakeView(); !error.empty()) return error;
    return view->Screenshot(file);
}

std::string ShippedGame::DrawEveryFrame() {
    if (std::string error = MakeView(); !error.empty()) return error;
    view->DrawEveryFrame(&run.session->Photos());
    return {};
}

}  // namespace velmora::testing
