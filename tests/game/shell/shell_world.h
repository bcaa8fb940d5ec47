/*
 * Builds small scenes in code and wraps them in an engine that tests step a frame at a time.
 * ShellWorld's constructor registers a builder for each scene index; Boot loads index 0, whose
 * builder creates the sound and music players, and Open then switches to another scene by name.
 * Lookups such as Object and Find search the active scene, while MusicSource and EffectSource go
 * through the players' static instances, so they need Boot to have run first. Tests press handlers
 * directly and read the outcome back from objects, preferences, game time and the scene's name.
 */
#pragma once
// The game's twelve scenes built in code with just the shell's parts: the splash with the two
// players, the start menu, the level selection and the frame of every care level. Tests drive
// it frame by frame and call the handlers the buttons are bound to.
#include <memory>
#include <stdexcept>
#include <string>

#include "common/const.h"
#include "common/music_manager.h"
#include "common/sound_manager.h"
#include "levels/on_start.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/silent_audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/frame_driver.h"
#include "platform/core/ui.h"
#include "shell/choose_level_ui.h"
#include "shell/simple_hide_splash.h"
#include "shell/ui_levels.h"
#include "shell/ui_start.h"

namespace velmora::testing {

// The position of a name is its scene index. Boot loads index 0 and the constructor picks the
// builder by index, so moving a name here would give that scene another scene's objects.
inline const char* const SCENES[] = {
    "SplashScene",      "StartScene",          "ChooseLevelScene", "FootWashScene",
    "SmellyFootScene",  "PedicureScene",       "FishSpaScene",     "EssentialOilsScene",
    "FootMassageScene", "FootDecorationScene", "FootPreviewScene", "GaleryScene"};

// Passing false leaves the object built but hidden, which is how dialogs and end effects begin, so
// that a test can see them being switched on.
inline GameObject* Child(Scene& s, const std::string& name, GameObject* parent,
                         bool active = true) {
    GameObject* o = s.CreateObject(name, parent);
    o->SetActive(active);
    return o;
}

inline std::string BuildSplash(Scene& s) {
    GameObject* sound = Child(s, "SoundManager", nullptr);
    sound->AddComponent<AudioSource>()->SetLoop(true);
    auto* effects = sound->AddComponent<SoundManager>();
    // Runs from 0 to 22 inclusive, so 23 clips. The index is padded to two digits: 7 gives
    // audio/effect_07.wav, and every name fits the 32 bytes with its terminator.
    for (int i = 0; i <= 22; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "audio/effect_%02d.wav", i);
        effects->Sounds.push_back({name});
    }
    GameObject* music = Child(s, "MusicManager", nullptr);
    auto* musicSource = music->AddComponent<AudioSource>();
    musicSource->SetLoop(true);
    // Track 0 is both the clip already on the source and the first entry of musicClips; the fresh
    // install test expects this path to be the one playing.
    musicSource->SetClip({"audio/music_00.ogg"});
    music->AddComponent<MusicManager>()->musicClips = {{"audio/music_00.ogg"},
                                                       {"audio/music_01.ogg"}};
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* splash = canvas->AddComponent<SimpleHideSplash>();
    splash->overlay = Child(s, "Overlay", canvas)->AddComponent<Image>();
    // Loading and StartButton begin inactive because the splash timing test waits for each of them
    // to become active.
    splash->loading = Child(s, "Loading", canvas, false);
    splash->startButton = Child(s, "StartButton", canvas, false);
    return {};
}

inline std::string BuildStartMenu(Scene& s) {
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* menu = canvas->AddComponent<UiStart>();
    menu->Menu = Child(s, "Menu", canvas);
    menu->MusicBtn = Child(s, "MusicBtn", menu->Menu.Get());
    menu->MusicBtn->AddComponent<Image>();
    menu->SoundBtn = Child(s, "SoundBtn", menu->Menu.Get());
    menu->SoundBtn->AddComponent<Image>();
    // Both switches use the same two sprite names, so a test reads a switch's state by comparing
    // the sprite of its Image with on.svg or off.svg.
    menu->MusicBtnOn = {"on.svg"};
    menu->MusicBtnOff = {"off.svg"};
    menu->SoundBtnOn = {"on.svg"};
    menu->SoundBtnOff = {"off.svg"};
    menu->Particles = Child(s, "Particles", canvas);
    // This one hangs below Menu and so disappears with it. The four panels of the loop below hang
    // from the canvas instead, so they can show while Menu is hidden.
    menu->MenuMenu = Child(s, "MenuMenu", menu->Menu.Get(), false);
    // Each pair ties a field of UiStart to its object's name through a pointer to member. The loop
    // takes its element type from the first pair, which is why that one spells out std::pair and
    // the braced ones need not.
    for (auto [field, name] : {std::pair{&UiStart::Info, "Info"},
                               {&UiStart::HowToPlay, "HowToPlay"},
                               {&UiStart::Licenses, "Licenses"},
                               {&UiStart::Exit, "Exit"}})
        menu->*field = Child(s, name, canvas, false);
    return {};
}

inline std::string BuildLevelSelection(Scene& s) {
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* screen = canvas->AddComponent<ChooseLevelUi>();
    // Both lists are filled in step, so level n sits at index n - 1 in each: Level3 is entry 2.
    // Every level starts locked, with its button not interactable and its Lock child active.
    for (int i = 1; i <= 7; ++i) {
        GameObject* level = Child(s, "Level" + std::to_string(i), canvas);
        level->AddComponent<Button>()->interactable = false;
        screen->levelsButtons.push_back(level->AddComponent<Image>());
        Child(s, "Lock", level);
        screen->Levels.push_back(level);
    }
    GameObject* spark = s.CreateTemplate("Spark");
    spark->SetLocalPosition({1, 2, 0});
    screen->Level2Effect = {Template{spark}};
    return {};
}

// A level's frame: the controls with their dialogs and effects, and the start-up with one tool.
inline std::string BuildLevelFrame(Scene& s) {
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* controls = Child(s, "Controls", canvas);
    auto* ui = controls->AddComponent<UiLevels>();
    ui->Timer = 2;
    ui->Quit = Child(s, "Quit", controls, false);
    ui->Back = Child(s, "Back", controls, false);
    ui->BackButton = Child(s, "BackButton", controls);
    ui->EndOfLevelEffects = {Child(s, "EndEffect", canvas, false)};
    ui->BackEndOfLevelEffect = Child(s, "BackEffect", canvas, false);
    GameObject* care = s.CreateObject("Care");
    // The start-up's firstToActivate and the controls' DeactivateTools share this one tool. It is
    // built inactive, so finding it active shows that something switched it on.
    GameObject* tool = Child(s, "Tool", care, false);
    ui->Deactivate = {Child(s, "Bar", canvas)};
    ui->DeactivateTools = {tool};
    auto* startUp = care->AddComponent<OnStart>();
    startUp->firstToActivate = {tool};
    startUp->BackEndEffect = Child(s, "BackEndEffect", care, false);
    return {};
}

class ShellWorld {
  public:
    Engine engine;
    // Built from engine, so engine has to stay declared above it.
    FrameDriver driver{engine};
    // The engine gets this same device as its AudioDevice service; the world keeps its own pointer
    // so that it can move the device on each frame.
    std::shared_ptr<SilentAudioDevice> audio =
        std::make_shared<SilentAudioDevice>(std::string(VELMORA_SOURCE_DIR) + "/content");

    ShellWorld() {
        engine.SetService<AudioDevice>(audio);
        // Uses unscaled time, so playback goes on while timeScale is 0. The lambda holds this, so
        // a world must stay where it was constructed and not be copied or moved.
        engine.AddLateSystem([this] { audio->Advance(engine.Time().unscaledDeltaTime); });
        std::vector<SceneEntry> list;
        for (int i = 0; i < 12; ++i) {
            // The empty builder is the default that the conditions below replace: 0 to 2 get their
            // own scenes and 3 to 9 share the level frame. FootPreviewScene (10) and GaleryScene
            // (11) keep it, so they can be loaded but hold no objects.
            SceneBuilder build = [](Scene&) { return std::string(); };
            if (i == 0) build = BuildSplash;
            if (i == 1) build = BuildStartMenu;
            if (i == 2) build = BuildLevelSelection;
            if (i >= 3 && i <= 9) build = BuildLevelFrame;
            list.push_back({SCENES[i], build});
        }
        engine.Scenes().SetSceneList(std::move(list));
    }
    // Starts the game in the splash scene and runs it until the players have started.
    void Boot() {
        engine.Scenes().LoadScene(0);
        // Two frames, because behaviours start in the frame after the scene switch.
        driver.Frames(2);
    }
    // Loads a scene by name and runs it until its behaviours have started.
    void Open(const std::string& scene) {
        // The players come from the splash's builder, so a test that needs sound or music calls
        // Boot before this.
        engine.Scenes().LoadScene(scene);
        driver.Frames(2);
    }

    std::string SceneName() { return engine.ActiveScene().Name(); }
    double Now() const { return engine.Time().time; }
    float TimeScale() const { return engine.Time().timeScale; }
    PreferenceStore& Prefs() { return engine.Prefs(); }
    // Any object of the active scene by name, active or not.
    GameObject* Object(const std::string& name) {
        // Goes through the roots in order, checking each root's own name before its descendants,
        // so with a repeated name the one below the earlier root wins. A missing name throws
        // instead of returning null, which lets callers use the result unchecked.
        for (auto& root : engine.ActiveScene().Roots()) {
            if (root->Name() == name) return root.get();
            if (GameObject* o = root->FindChild(name)) return o;
        }
        throw std::runtime_error("no object " + name + " in " + SceneName());
    }
    bool Active(const std::string& name) { return Object(name)->ActiveInHierarchy(); }
    template <class T>
    T& Find() {
        T* found = nullptr;
        for (auto& root : engine.ActiveScene().Roots())
            root->Visit([&](GameObject& o) {
                // The visit carries on after a hit, so the test on found is what keeps the first
                // match from being replaced by a later one.
                if (!found) found = o.GetComponent<T>();
            });
        if (!found) throw std::runtime_error("no such behaviour in " + SceneName());
        return *found;
    }
    // Runs frames until the active scene is the named one; false if it is not within maxSeconds.
    bool RunUntilScene(const std::string& scene, float maxSeconds) {
        // Seconds become frames at 60 a second, plus two to spare: 2.5 s allows 150 + 2 = 152
        // frames.
        return driver.Until([&] { return SceneName() == scene; },
                            static_cast<int>(maxSeconds * 60) + 2);
    }
    AudioSource& MusicSource() {
        // Reached through the static instance because the player is created in the splash and
        // outlives it, so its source can be read from whichever scene is active.
        return *MusicManager::instance->gameObject()->GetComponent<AudioSource>();
    }
    AudioSource& EffectSource() {
        return *SoundManager::instance->gameObject()->GetComponent<AudioSource>();
    }
};

}  // namespace velmora::testing
