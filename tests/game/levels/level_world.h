// A test world whose scene carries a level's own name, for behaviours that act by scene name,
// with the tools a level's tests share: the progress bar, the effects played, tools on spots.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/game_world.h"
#include "levels/blink_animation.h"
#include "platform/audio/audio_source_state.h"
#include "platform/core/physics.h"
#include "platform/core/ui.h"

namespace velmora::testing {

struct LevelWorld : GameWorld {
    Image* bar = nullptr;
    GameObject* next = nullptr;
    GameObject* top = nullptr;  // the later levels' bar and its background
    GameObject* bot = nullptr;

    // Loads one scene of that name with the effect player and runs it to its start.
    void LoadAs(const std::string& sceneName, const std::function<void(Scene&)>& build) {
        GameWorld::LoadAs(sceneName, build);
        TakeOneShots();
    }

    // The level's bar in its frame under a canvas, and a next-level button not yet usable.
    void AddBarAndNext(Scene& s, bool nextActive) {
        GameObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* frame = s.CreateObject("BarFrame", canvas);
        bar = s.CreateObject("Bar", frame)->AddComponent<Image>();
        bar->type = Image::Type::Filled;
        bar->SetFillAmount(0);
        next = s.CreateObject("Next", canvas);
        next->AddComponent<Button>()->interactable = false;
        next->SetActive(nextActive);
    }

    // The later levels' bar: "Top" with its background "Bot" under a canvas, and a next-level
    // button neither shown nor usable yet. Returns the canvas.
    GameObject* AddTopBarAndNext(Scene& s) {
        GameObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        bot = s.CreateObject("Bot", canvas);
        top = s.CreateObject("Top", canvas);
        bar = top->AddComponent<Image>();
        bar->type = Image::Type::Filled;
        bar->SetFillAmount(0);
        next = s.CreateObject("Next", canvas);
        next->AddComponent<Button>()->interactable = false;
        next->SetActive(false);
        return canvas;
    }

    // The effect numbers played as one-shots since the last call.
    std::vector<int> TakeOneShots() {
        std::vector<int> played;
        AudioSourceState* state = EffectSource().State();
        if (!state) return played;
        for (const AudioEvent& e : state->TakeJournal()) {
            if (e.kind != AudioEventKind::OneShot) continue;
            std::string path = audio->ClipPath(e.clip);
            played.push_back(std::stoi(path.substr(path.size() - 6, 2)));
        }
        return played;
    }

    bool BarHidden() { return !bar->gameObject()->Parent()->ActiveSelf(); }
    static bool Offered(GameObject* tool) { return tool->GetComponent<BoxCollider2D>()->Enabled(); }
    static bool Pulsing(GameObject* tool) {
        BlinkAnimation* pulse = BlinkAnimation::On(tool);
        return pulse && pulse->Enabled();
    }
    // Puts the working part at a spot for some frames, then takes it back home.
    void Touch(GameObject* part, Vec3 spot, int frames) {
        Vec3 home = part->Position();
        part->SetPosition(spot);
        driver.Frames(frames);
        part->SetPosition(home);
        driver.Frames(2);
    }
    // Holds the working part on a spot until the condition holds, then takes it home.
    bool Hold(GameObject* part, Vec3 spot, const std::function<bool()>& done, int maxFrames = 600) {
        Vec3 home = part->Position();
        part->SetPosition(spot);
        bool ok = driver.Until(done, maxFrames);
        part->SetPosition(home);
        driver.Frames(2);
        return ok;
    }
};

// A world object with a box collider of the given size, enabled or not.
inline GameObject* Box(Scene& s, const std::string& name, Vec3 at, float size, bool enabled,
                       GameObject* parent = nullptr) {
    GameObject* o = s.CreateObject(name, parent);
    o->SetLocalPosition(at);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {size, size};
    box->SetEnabled(enabled);
    return o;
}

// A tool that can be offered: a collider (enabled or not) and an idle hint pulse.
inline GameObject* HintedTool(Scene& s, const std::string& name, Vec3 at, bool offered,
                              GameObject* parent = nullptr) {
    GameObject* o = Box(s, name, at, 0.3f, offered, parent);
    o->AddComponent<BlinkAnimation>()->SetEnabled(false);
    return o;
}

}  // namespace velmora::testing
