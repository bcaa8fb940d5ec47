#pragma once
// The effect player: one-shot effects layered over each other and one looping effect at a time,
// behind the loop gate `canPlaySound` that a long contact uses to start its effect once.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/reflection.h"

namespace velmora {

class SoundManager : public BehaviourOf<SoundManager> {
  public:
    static inline Ref<SoundManager> instance;
    // The effects past the first 21: the next-level button lighting up, and a tool pressed
    // before its turn.
    static constexpr int READY_EFFECT = 21;
    static constexpr int NOT_YET_EFFECT = 22;

    std::vector<AudioClip> Sounds;
    bool canPlaySound = true;

    void Start() override;
    bool SoundOnOrOff();
    // The grown-ups' effects volume, 0 to 1 (SOUND_VOLUME / 100), given to the effects' source.
    float Level();
    void ApplyLevel();
    void PlayOneShotSound(int trackNumber);
    void PlayLoopSound(int trackNumber);
    void PlayMassageSound();
    void StopSound();
    void PauseSound();
    void UnPauseSound();

    // The loop-gate protocol in one place: start a gated loop once, and end it.
    void StartGatedLoop(int trackNumber);
    void EndGatedLoop();

  private:
    AudioSource* Source();
    bool ValidIndex(int trackNumber) const;
};

}  // namespace velmora
