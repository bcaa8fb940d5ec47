#pragma once
// The music player: one background track at a time, with a fade-in and a fade-out.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/reflection.h"

namespace velmora {

class MusicManager : public BehaviourOf<MusicManager> {
  public:
    static inline Ref<MusicManager> instance;

    std::vector<AudioClip> musicClips;

    void Start() override;
    bool SoundOnOrOff();
    void PlayLoopSound(int trackNumber);
    void PlayMusic();
    void StopMusic();
    void StartThemeVolume();
    // The grown-ups' music volume, 0 to 1 (MUSIC_VOLUME / 100): the track fades up to it.
    float Level();
    // After the volume changed: the track goes to the new level at once, or stops at 0.
    void ApplyLevel();
    // Fades act on the music player's source, whichever behaviour runs them: a fade-out started
    // by a menu ends with the menu's scene.
    Routine SoundFader();
    Routine SoundFadeOut();

  private:
    AudioSource* Source();
};

// Selects its scene's track when the scene is created.
class ThemeChanger : public BehaviourOf<ThemeChanger> {
  public:
    int MusicNumber = 0;
    void Awake() override;
};

}  // namespace velmora
