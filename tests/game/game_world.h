#pragma once
// A bare engine with the game's effect player on a silent audio device, for behaviour tests.
#include <functional>
#include <memory>
#include <string>

#include "common/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/silent_audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/frame_driver.h"
#include "platform/core/sprite_renderer.h"

namespace velmora::testing {

struct GameWorld {
    Engine engine;
    FrameDriver driver{engine};
    std::shared_ptr<SilentAudioDevice> audio =
        std::make_shared<SilentAudioDevice>(std::string(VELMORA_SOURCE_DIR) + "/content");

    GameWorld() {
        engine.SetService<AudioDevice>(audio);
        engine.AddLateSystem([this] { audio->Advance(engine.Time().unscaledDeltaTime); });
        engine.Prefs().SetInt("Sound", 1);
    }
    // Loads one scene of that name, built by the function, with the effect player, and runs it
    // to its start.
    void LoadAs(const std::string& sceneName, const std::function<void(Scene&)>& build) {
        engine.Scenes().SetSceneList({{sceneName, [build](Scene& s) {
                                           AddEffectPlayer(s);
                                           build(s);
                                           return std::string();
                                       }}});
        engine.Scenes().LoadScene(0);
        driver.Frames(2);
    }
    void Load(const std::function<void(Scene&)>& build) { LoadAs("Test", build); }
    // The effect player with the game's 23 effects.
    static void AddEffectPlayer(Scene& s) {
        GameObject* player = s.CreateObject("SoundManager");
        player->AddComponent<AudioSource>();
        auto* sound = player->AddComponent<SoundManager>();
        for (int i = 0; i <= 22; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "audio/effect_%02d.wav", i);
            sound->Sounds.push_back({name});
        }
    }
    SoundManager& Sound() { return *SoundManager::instance.Get(); }
    AudioSource& EffectSource() { return *Sound().gameObject()->GetComponent<AudioSource>(); }
    std::string EffectClip() { return EffectSource().Clip().path; }
};

// A world object with a sprite of the given alpha and, optionally, a box collider.
inline GameObject* Layer(Scene& s, const std::string& name, float alpha,
                         GameObject* parent = nullptr) {
    GameObject* o = s.CreateObject(name, parent);
    o->AddComponent<SpriteRenderer>()->color = Color::White(alpha);
    return o;
}

inline float Alpha(GameObject* o) { return o->GetComponent<SpriteRenderer>()->color.a; }

}  // namespace velmora::testing
