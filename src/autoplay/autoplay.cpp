#include "autoplay/autoplay.h"

#include <optional>
#include <ostream>

#include "autoplay/finger.h"
#include "autoplay/level_hints.h"
#include "autoplay/level_player.h"
#include "autoplay/scene_survey.h"
#include "common/const.h"
#include "outreach/parental_gate.h"
#include "outreach/parental_gate_answer.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace velmora {
namespace {

constexpr double SCENE_CHANGE_SECONDS = 20;
// Scenes visited at most; a game that keeps going round its menus is stuck.
constexpr int MAX_SCENES = 64;
constexpr const char* PHOTO_BUTTON = "Save.SaveImg";
constexpr const char* SHARE_BUTTON = "Save.ShareImage";
constexpr float PHOTO_SECONDS =
    2;  // the shutter, the flash and the file written off the main thread

class Autoplay {
  public:
    Autoplay(Engine& engine, FrameDriver& driver, std::ostream& out)
        : engine(engine), driver(driver), out(out), finger(engine, driver) {}

    int Run() {
        if (Scene().empty()) LoadFirstLevel("no first scene is running");
        for (int visited = 0; visited < MAX_SCENES; ++visited) {
            std::string scene = Scene();
            if (std::string handler = MenuButton(scene); !handler.empty()) {
                if (PassMenu(scene, handler)) continue;
                if (levelsPlayed > 0) return 1;
                LoadFirstLevel(scene + " does not lead on");
                continue;
            }
            if (scene == Const::PREVIEW_SCENE) return TakePhoto(scene);
            if (!IsLevel())
                return Stop("autoplay: " + scene + " is not a level the player knows; stopping");
            LevelPlayer level(engine, driver, out);
            LevelPlayer::Result result = level.Play();
            if (result == LevelPlayer::Result::Stuck) return 1;
            if (result == LevelPlayer::Result::NoTools)
                return Stop("autoplay: " + scene + " has no care tools yet; stopping" +
                            (lastLevel.empty() ? std::string() : " after " + lastLevel));
            ++levelsPlayed;
            lastLevel = scene;
            if (std::optional<int> status = LeaveLevel(level, scene)) return *status;
        }
        out << "autoplay: still going after " << MAX_SCENES << " scenes; stopping\n";
        return 1;
    }

  private:
    std::string Scene() { return engine.Scenes().ActiveScene().name; }

    int Stop(const std::string& line) {
        out << line << "\n";
        return levelsPlayed > 0 ? 0 : 1;
    }

    bool IsLevel() {
        bool found = false;
        engine.VisitLive([&](GameObject& o) {
            for (const auto& c : o.Components())
                if (c->TypeName() == "UiLevels" || c->TypeName() == "UiPedicure") found = true;
        });
        return found;
    }

    void LoadFirstLevel(const std::string& why) {
        out << "autoplay: " << why << "; loading " << FirstLevel() << " directly\n";
        engine.Scenes().LoadScene(FirstLevel());
        driver.Frames(2);
    }

    bool WaitForSceneChange(const std::string& from) {
        double until = engine.Time().time + SCENE_CHANGE_SECONDS;
        while (Scene() == from && engine.Time().time < until) driver.Frames(1);
        // Let the new scene create and start its behaviours before looking at it.
        driver.Frames(2);
        return Scene() != from;
    }

    // Presses the menu's button once it can be pressed, and waits for the scene it leads to.
    bool PassMenu(const std::string& scene, const std::string& handler) {
        double until = engine.Time().time + LevelPlayer::PATIENCE_SECONDS;
        std::string error = "it never appeared";
        while (engine.Time().time < until) {
            GameObject* button = FindButton(engine, handler);
            // Taken before the press: the scene, and the button with it, may go on the release.
            std::string path = button ? button->Path() : "";
            if (button && IsUsable(button) && (error = finger.Click(*button)).empty()) {
                out << "autoplay: " << scene << ": click " << path << " (" << handler << ")\n";
                return WaitForSceneChange(scene);
            }
            if (!CloseCover(engine, finger)) driver.Frames(1);
        }
        out << "autoplay: " << scene << ": cannot press " << handler << ": " << error << "\n";
        return false;
    }

    // The end of the game: the decorated feet are shown; the player takes their photo.
    int TakePhoto(const std::string& scene) {
        double until = engine.Time().time + LevelPlayer::PATIENCE_SECONDS;
        std::string error = "it never appeared";
        while (engine.Time().time < until) {
            GameObject* button = FindButton(engine, PHOTO_BUTTON);
            if (button && IsUsable(button) && (error = finger.Click(*button)).empty()) {
                driver.Seconds(PHOTO_SECONDS);
                out << "autoplay: " << scene << ": took a photo of the decorated feet\n";
                if (!(error = SharePhoto()).empty()) break;
                out << "autoplay: " << scene
                    << ": shares it, a grown-up answering the gate; the game is played\n";
                return 0;
            }
            if (!CloseCover(engine, finger)) driver.Frames(1);
        }
        out << "autoplay: " << scene << ": cannot take and share the photo: " << error << "\n";
        return 1;
    }

    // Presses share and, at the grown-up's gate, the right answer; an error message on failure.
    std::string SharePhoto() {
        GameObject* share = FindButton(engine, SHARE_BUTTON);
        if (!share) return "no share button";
        if (std::string error = finger.Click(*share); !error.empty()) return error;
        // The answer's digits, then the tick: the key to press next is marked in the dump.
        GameObject* answer = RightAnswer();
        if (!answer) return "the grown-up's gate did not ask";
        for (int press = 0; answer && press <= ParentalGate::DIGITS; ++press) {
            if (std::string error = finger.Click(*answer); !error.empty()) return error;
            answer = RightAnswer();
        }
        if (answer) return "the grown-up's gate did not take the answer";
        driver.Seconds(PHOTO_SECONDS);
        return {};
    }

    GameObject* RightAnswer() {
        GameObject* right = nullptr;
        engine.VisitLive([&](GameObject& o) {
            auto* answer = o.GetComponent<ParentalGateAnswer>();
            if (!right && answer && answer->correct && o.ActiveInHierarchy()) right = &o;
        });
        return right;
    }

    // Presses the level's next-level button and waits for the following scene; the run's exit
    // status when there is nothing to go on to.
    std::optional<int> LeaveLevel(LevelPlayer& level, const std::string& scene) {
        GameObject* next = level.NextButton();
        std::string error = next ? finger.Click(*next) : "the next-level button went away";
        if (!error.empty()) return Stop("autoplay: " + scene + ": cannot press next: " + error), 1;
        if (WaitForSceneChange(scene)) return std::nullopt;
        int following = engine.Scenes().IndexOf(scene) + 1;
        if (following >= engine.Scenes().SceneCount())
            out << "autoplay: " << scene << " is the last scene; the game is played\n";
        else
            out << "autoplay: " << engine.Scenes().NameOf(following)
                << " is not in the content yet; stopping after " << scene << "\n";
        return 0;
    }

    Engine& engine;
    FrameDriver& driver;
    std::ostream& out;
    Finger finger;
    int levelsPlayed = 0;
    std::string lastLevel;
};

}  // namespace

int RunAutoplay(Engine& engine, FrameDriver& driver, std::ostream& out) {
    return Autoplay(engine, driver, out).Run();
}

}  // namespace velmora
