#include "autoplay/level_player.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <ostream>

#include "autoplay/level_hints.h"
#include "autoplay/scene_survey.h"
#include "common/const.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace velmora {
namespace {

constexpr int APPROACH_FRAMES = 10;
// One gentle circle over the feet takes this many frames; not a multiple of the tools' half-second
// position sample, so a tool is never caught standing where it was sampled.
constexpr int CIRCLE_FRAMES = 40;
// In world units, so that the circle stays as small on the feet at any screen size and shape (a
// share of the screen's height grew threefold in portrait, where bars fill most of it).
constexpr float CIRCLE_RADIUS_UNITS = 0.1f;
// When nothing on the feet changes for this long, the player moves on to another spot of them.
constexpr double STALL_SECONDS = 2;
constexpr double SAME_TOOL_SECONDS = 1;
// A level never has this many stages: past it the player is going round in circles.
constexpr int MAX_STAGES = 80;
constexpr int TAPS = 3;
constexpr int PANEL_FRAMES = 40;  // a panel slides in before its buttons can be pressed
constexpr int TAP_PAUSE_FRAMES = 30;
constexpr double TAP_LEVEL_SECONDS = 240;

std::string Format(const char* pattern, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

bool Usable(const GameObject& tool) {
    auto* box = tool.GetComponent<Collider2D>();
    return tool.ActiveInHierarchy() && box && box->Enabled();
}

}  // namespace

LevelPlayer::LevelPlayer(Engine& engine, FrameDriver& driver, std::ostream& out)
    : engine(engine),
      driver(driver),
      out(out),
      finger(engine, driver),
      scene(engine.Scenes().ActiveScene().name) {}

double LevelPlayer::Now() const { return engine.Time().time; }

void LevelPlayer::Say(const std::string& line) { out << line << "\n" << std::flush; }

float LevelPlayer::BarFill() {
    if (!bar) bar = FindBar(engine);
    return bar ? bar->FillAmount() : 0;
}

GameObject* LevelPlayer::NextButton() {
    for (const char* handler : {"UiLevels.OnNextPress", "UiPedicure.OnNextPress"})
        if (GameObject* next = FindButton(engine, handler); IsUsable(next)) return next;
    return nullptr;
}

LevelPlayer::Offer LevelPlayer::WaitForOffer(const GameObject* used) {
    double until = Now() + PATIENCE_SECONDS;
    // A stage done spot by spot (ten nails, one cut each) offers the same tool again: take it
    // again once it is still offered after a moment.
    double sameToolAgain = Now() + SAME_TOOL_SECONDS;
    double panelAfter = Now() + SAME_TOOL_SECONDS;
    Offer offer;
    while (Now() < until && engine.Scenes().ActiveScene().name == scene) {
        if ((offer.next = NextButton())) return offer;
        offer.tool = OfferedTool(engine);
        if (offer.tool && (offer.tool != used || Now() >= sameToolAgain)) return offer;
        offer.tool = nullptr;
        if (CloseCover(engine, finger)) continue;
        if (Now() >= panelAfter) {
            PressPanel();
            panelAfter = Now() + SAME_TOOL_SECONDS;
        }
        driver.Frames(1);
    }
    return offer;
}

void LevelPlayer::PressPanel() {
    for (const std::string& handler : PanelButtons(scene)) {
        GameObject* button = FindButton(engine, handler);
        if (!IsUsable(button) || !finger.Click(*button).empty()) continue;
        driver.Frames(PANEL_FRAMES);
    }
}

LevelPlayer::Result LevelPlayer::Play() {
    double start = Now();
    if (!HasTools(engine)) {
        std::string tap = TapBehaviour(scene);
        return tap.empty() ? Result::NoTools : PlayByTaps(tap);
    }
    Ref<GameObject> feet(FindFeet(engine, FeetBehaviour(scene)));
    if (!feet) {
        Say(scene + ": the player cannot find the feet");
        return Result::Stuck;
    }
    Offer offer = WaitForOffer(nullptr);
    float lastBar = BarFill();
    for (int stage = 1; offer.tool; ++stage) {
        if (stage > MAX_STAGES) {
            Say(Format("%s: still offered tools after %d stages (bar %.2f)", scene.c_str(),
                       MAX_STAGES, BarFill()));
            return Result::Stuck;
        }
        Ref<GameObject> tool(offer.tool);
        std::string part = WorkingPart(*offer.tool)->Name();
        double pressed = Now();
        if (!feet || !Work(*offer.tool, *feet)) {
            Say(Format("%s stage %d: %s did not finish its job in %.0f s (bar %.2f)", scene.c_str(),
                       stage, part.c_str(), PATIENCE_SECONDS, BarFill()));
            return Result::Stuck;
        }
        offer = WaitForOffer(tool.Get());
        Say(Format("%s stage %d: %s, bar %.2f -> %.2f, %.1f s", scene.c_str(), stage, part.c_str(),
                   lastBar, BarFill(), Now() - pressed));
        lastBar = BarFill();
    }
    if (!offer.next) {
        Say(Format("%s: no tool offered and no next-level button after %.1f s (bar %.2f)",
                   scene.c_str(), PATIENCE_SECONDS, BarFill()));
        return Result::Stuck;
    }
    SayDone(start);
    return Result::Finished;
}

// Some levels store their unlock a frame after the next-level button shows: let them.
void LevelPlayer::SayDone(double start) {
    driver.Frames(2);
    Say(Format("%s done in %.1f s game time, unlock count %d", scene.c_str(), Now() - start,
               engine.Prefs().GetInt(Const::LEVEL_UNLOCKED, 0)));
}

LevelPlayer::Result LevelPlayer::PlayByTaps(const std::string& behaviour) {
    double start = Now();
    for (int tap = 1; tap <= TAPS; ++tap) {
        GameObject* target = FindFeet(engine, behaviour);
        // What is tapped may appear only after the level's start-up.
        for (double until = Now() + PATIENCE_SECONDS; !target && Now() < until;
             target = FindFeet(engine, behaviour))
            driver.Frames(1);
        if (!target) break;
        finger.Down(TouchPoint(engine, *target));
        driver.Frames(2);
        finger.Up();
        driver.Frames(TAP_PAUSE_FRAMES);
        Say(Format("%s tap %d: %s, bar %.2f", scene.c_str(), tap, target->Name().c_str(),
                   BarFill()));
    }
    // The bar grows by itself now; a level of this kind may take a few minutes of game time.
    double until = Now() + TAP_LEVEL_SECONDS;
    while (!NextButton() && Now() < until && engine.Scenes().ActiveScene().name == scene)
        driver.Frames(1);
    if (!NextButton()) {
        Say(Format("%s: no next-level button after %.0f s (bar %.2f)", scene.c_str(),
                   TAP_LEVEL_SECONDS, BarFill()));
        return Result::Stuck;
    }
    SayDone(start);
    return Result::Finished;
}

bool LevelPlayer::StageOver(GameObject* tool, GameObject* part, float barAtPress) {
    if (!tool || !part || !Usable(*tool) || !part->ActiveInHierarchy()) return true;
    if (BarFill() <= barAtPress) return false;
    GameObject* offered = OfferedTool(engine);
    return NextButton() || (offered && offered != tool);
}

void LevelPlayer::Approach(Vec2 target) {
    Vec2 from = finger.Position();
    for (int frame = 1; frame <= APPROACH_FRAMES; ++frame)
        finger.MoveTo(from + (target - from) * (static_cast<float>(frame) / APPROACH_FRAMES));
}

bool LevelPlayer::Work(GameObject& toolObject, GameObject& feet) {
    Ref<GameObject> tool(&toolObject);
    Ref<GameObject> part(WorkingPart(toolObject));
    Ref<GameObject> feetRef(&feet);
    const Camera& camera = engine.MainCamera();
    float barAtPress = BarFill();
    auto gone = [&] { return StageOver(tool.Get(), part.Get(), barAtPress); };
    // Where the finger goes so that the part, not the tool's middle, lands on a spot.
    auto fingerFor = [&](Vec2 spot) {
        Vec3 pivot = tool->Position(), held = part->Position();
        return camera.WorldToScreen({spot.x + pivot.x - held.x, spot.y + pivot.y - held.y});
    };
    // A decoration item lands on the first spot of its kind it touches: aim at those spots,
    // never at the feet as a whole, so the stage does not hang on what the way there crosses.
    std::string tag = SpotTag(toolObject);
    auto aims = [&, from = Vec2{toolObject.Position().x, toolObject.Position().y}](GameObject& on) {
        std::vector<Vec2> tagged =
            tag.empty() ? std::vector<Vec2>{} : TaggedSpots(engine, tag, from);
        return tagged.empty() ? Spots(engine, on) : tagged;
    };
    std::vector<Vec2> spots = aims(feet);
    size_t spot = 0;
    float radius =
        camera.WorldToScreen({CIRCLE_RADIUS_UNITS, 0}).x - camera.WorldToScreen({0, 0}).x;
    double until = Now() + PATIENCE_SECONDS;

    finger.Down(TouchPoint(engine, toolObject));
    while (!gone() && Now() < until) {
        Vec2 centre = fingerFor(spots[spot]);
        Approach(centre);
        float look = feetRef ? FeetLook(*feetRef) + BarFill() : 0;
        double changed = Now();
        for (int i = 1; !gone() && Now() - changed < STALL_SECONDS && Now() < until; ++i) {
            float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / CIRCLE_FRAMES;
            finger.MoveTo(centre + Vec2{std::sin(angle), 1 - std::cos(angle)} * radius);
            float now = feetRef ? FeetLook(*feetRef) + BarFill() : 0;
            if (now != look) look = now, changed = Now();
        }
        spot = (spot + 1) % spots.size();
        if (feetRef && spot == 0) spots = aims(*feetRef);
    }
    bool done = gone();
    finger.Up();
    return done;
}

}  // namespace velmora
