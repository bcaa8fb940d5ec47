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
    // A different clip stops the one playing; the new one sounds at the next Play.
    void SetClip(const AudioClip& value);
    bool Loop() const { return loop; }
    // Takes effect at once, on the clip playing too.
    void SetLoop(bool value);
    float Volume() const { return volume; }
    // Clamped to 0..1; takes effect at once, on the clip and the one-shots playing.
    void SetVolume(float value);

    // Starts the clip from its beginning, stopping it first if it was playing.
    void Play();
    // Layers a sound over the clip at volume times volumeScale; Stop ends it, Pause does not.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    // Ends the clip and every one-shot of this source.
    void Stop();
    // Hold and resume the clip where it stands.
    void Pause();
    void UnPause();
    // Whether the clip sounds now (not while paused), and whether Pause holds it; one-shots do
    // not count.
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
