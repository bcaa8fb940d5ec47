#pragma once
// AudioSource: the component that plays sound on a scene object (clip, loop, volume, play,
// one-shots layered over the clip, stop, pause, resume). Its sound goes through the engine's
// AudioDevice service; without one (a bare test engine) it keeps its settings and stays silent.
#include <memory>

#include "platform/audio/audio_source_state.h"
#include "platform/core/component.h"
#include "platform/core/field_codec.h"

namespace velmora {

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    // A copy has the settings, not the sound.
    AudioSource(const AudioSource& other)
        : ComponentOf(other), clip(other.clip), loop(other.loop), volume(other.volume) {}

    const AudioClip& Clip() const { return clip; }
    void SetClip(const AudioClip& value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    float Volume() const { return volume; }
    void SetVolume(float value);

    void Play();
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const;
    // The playback state, for the state dump; nullptr until the source first sounded.
    AudioSourceState* State() const { return state.get(); }
    std::string TypeName() const override;

private:
    AudioSourceState* Live();
    ClipId Load(const AudioClip& c);

    AudioClip clip;
    bool loop = false;
    float volume = 1;
    std::unique_ptr<AudioSourceState> state;
};

}  // namespace velmora
