#pragma once
// The state of one audio source on a scene object: its clip, loop, volume and mute, the voice
// that plays the clip and the one-shots layered over it. The AudioSource component owns one;
// the device must outlive it.
#include <cstddef>
#include <deque>
#include <vector>

#include "platform/audio/audio_device.h"

namespace velmora {

// Something a source did that a listener can tell apart: the state dump reports these.
enum class AudioEventKind { Play, OneShot, ClipChange };

struct AudioEvent {
    AudioEventKind kind;
    ClipId clip;  // the clip played, or the new clip (possibly none) of a ClipChange
    friend bool operator==(const AudioEvent&, const AudioEvent&) = default;
};

class AudioSourceState {
  public:
    // Events kept for the dump; older ones go first when nobody reads them (a windowed run).
    static constexpr size_t MAX_JOURNAL = 256;

    explicit AudioSourceState(AudioDevice& device);
    // Stops the clip and its one-shots: a source that goes takes its sound with it.
    ~AudioSourceState();
    AudioSourceState(const AudioSourceState&) = delete;
    AudioSourceState& operator=(const AudioSourceState&) = delete;

    // Putting another clip on the source stops the clip playing; one-shots go on.
    void SetClip(ClipId clip);
    ClipId Clip() const { return clip; }
    // Applies to the clip playing now as well as the next Play.
    void SetLoop(bool loop);
    bool Loop() const { return loop; }
    // Clamped to 0..1; scales the clip and every one-shot at once.
    void SetVolume(float volume);
    float Volume() const { return volume; }
    // A muted source keeps playing, silently.
    void SetMute(bool mute);
    bool Mute() const { return mute; }

    // Plays the clip from its start, also when it is playing or paused; nothing without a clip.
    void Play();
    // Plays a clip once over whatever the source plays, at volume times volumeScale; the
    // source's clip and its playing state are not changed.
    void PlayOneShot(ClipId oneShot, float volumeScale = 1.0f);
    // Ends the clip and every one-shot of the source.
    void Stop();
    // Holds the clip where it is; one-shots, being short, play on.
    void Pause();
    void UnPause();
    // The clip is sounding: false before Play, once it ended, after Stop and while paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    // One-shots of this source still sounding.
    int OneShotsPlaying() const;

    // Events since the last TakeJournal, oldest first; reading clears them.
    std::vector<AudioEvent> TakeJournal();

  private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };

    float Audible(float scale) const;
    void ApplyVolume();
    void ForgetEndedOneShots();
    void Record(AudioEventKind kind, ClipId eventClip);

    AudioDevice& device;
    ClipId clip;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;
    VoiceId clipVoice;
    std::vector<OneShot> oneShots;
    std::deque<AudioEvent> journal;
};

}  // namespace velmora
