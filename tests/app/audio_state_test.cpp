// The dump's audio part: the two players' state and what they played, by their clip numbers.
#include "app/audio_state.h"

#include <gtest/gtest.h>

#include "common/music_manager.h"
#include "common/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/silent_audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/frame_driver.h"

namespace velmora {
namespace {

using nlohmann::json;

// Checks what AudioState reports against a game small enough to know in full. Players builds an
// engine on a silent device, turns both sound prefs on, loads one scene that holds the two players
// and runs two frames so that they exist. The test then plays through the players' static
// instances and reads the outcome from the device. A reading is not neutral: it empties the
// journal of what was played, so the order of plays and readings matters.
struct Players {
    Engine engine;
    std::shared_ptr<SilentAudioDevice> audio =
        std::make_shared<SilentAudioDevice>(std::string(VELMORA_SOURCE_DIR) + "/content");

    Players() {
        engine.SetService<AudioDevice>(audio);
        // Playback moves on by unscaled time, so the engine's time scale does not slow the clips.
        // The lambda holds this, so a Players must stay where it was built.
        engine.AddLateSystem([this] { audio->Advance(engine.Time().unscaledDeltaTime); });
        engine.Prefs().SetInt("Sound", 1);
        engine.Prefs().SetInt("Music", 1);
        engine.Scenes().SetSceneList(
            {{"Splash", [](Scene& s) {
                  GameObject* m = s.CreateObject("MusicManager");
                  m->AddComponent<AudioSource>();
                  m->AddComponent<MusicManager>()->musicClips = {{"audio/music_00.ogg"},
                                                                 {"audio/music_01.ogg"}};
                  GameObject* e = s.CreateObject("SoundManager");
                  e->AddComponent<AudioSource>();
                  e->AddComponent<SoundManager>()->Sounds = {
                      {"audio/effect_00.wav"}, {"audio/effect_01.wav"}, {"audio/effect_02.wav"}};
                  return std::string();
              }}});
        engine.Scenes().LoadScene(0);
        FrameDriver(engine).Frames(2);
    }
};

TEST(AudioState, ShowsBothPlayersAndWhatTheyPlayedSinceTheLastReading) {
    Players p;
    MusicManager::instance->PlayLoopSound(1);
    SoundManager::instance->PlayOneShotSound(2);
    SoundManager::instance->PlayLoopSound(0);
    json state = AudioState(*p.audio);
    EXPECT_EQ(state["music"]["clip"], "audio/music_01.ogg");
    EXPECT_EQ(state["music"]["playing"], true);
    EXPECT_EQ(state["effects"], (json{{"clip", "audio/effect_00.wav"},
                                      {"loop", true},
                                      {"playing", true},
                                      {"paused", false}}));
    // A loop leaves two entries, its clip being set and then its start, while a one-shot leaves
    // one. The three calls above therefore give five entries, in the order of the calls.
    EXPECT_EQ(state["played"],
              (json{"music clip 1", "music 1", "effect 2", "effect clip 0", "effect 0"}));
    EXPECT_EQ(state["silent"], true);

    // Nothing is played between the two readings, so the second journal is empty only if the first
    // reading cleared it and a pause adds no entry.
    SoundManager::instance->PauseSound();
    state = AudioState(*p.audio);
    EXPECT_EQ(state["played"], json::array()) << "a reading clears the journal";
    EXPECT_EQ(state["effects"]["paused"], true);
    EXPECT_EQ(state["effects"]["playing"], false);
}

// No scene has made a source on this device. The whole object is compared, so the music and
// effects keys must be absent, not null.
TEST(AudioState, WithoutPlayersThereIsNothingButTheDevice) {
    SilentAudioDevice device(std::string(VELMORA_SOURCE_DIR) + "/content");
    EXPECT_EQ(AudioState(device), (json{{"played", json::array()}, {"silent", true}}));
}

}  // namespace
}  // namespace velmora
