#pragma once
// The sound device: clips loaded from the content folder and voices that play them.
// Music and effects share one mixer; every call is for the main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

// A loaded clip; the empty id (0) is "no clip".
struct ClipId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(ClipId, ClipId) = default;
};

// One playing of a clip. Ids are never reused, so a voice that has ended reads as ended even
// after its channel carries another sound.
struct VoiceId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

// A voice that has not ended, as the state dump and tests see it.
struct VoiceInfo {
    VoiceId voice;
    ClipId clip;
    float volume = 0;
    bool loop = false;
    bool paused = false;
    // Looped, and started before its clip's file arrived (the browser fetches the sounds after
    // the splash): it sounds from the start of the clip once the file is there.
    bool waiting = false;
};

// The outcome of loading a clip: a clip, or a message "<file>: <what was wrong>".
struct ClipResult {
    ClipId clip;
    std::string error;
    bool Ok() const { return static_cast<bool>(clip); }
};

class AudioDevice {
  public:
    // Voices that can sound at once, music and layered effects together.
    static constexpr int CHANNEL_COUNT = 32;

    virtual ~AudioDevice() = default;

    // Loads a WAV or OGG file from a path relative to the content root; a path loads only once.
    // A file the content lists as late (late_files.h) that has not come yet gives a clip at once
    // and is loaded when it comes: until then its length is 0, a looped Play waits for it and
    // any other Play is skipped (a sound that belongs to a moment is not played after it).
    virtual ClipResult LoadClip(const std::string& path) = 0;
    // The clip's length in seconds as its file gives it; 0 for no clip.
    virtual double ClipLength(ClipId clip) const = 0;
    // The path the clip was loaded from; empty for no clip.
    virtual std::string ClipPath(ClipId clip) const = 0;

    // Starts the clip from its beginning; volume is clamped to 0..1. Returns the empty id when
    // there is no such clip or every channel is busy (logged).
    virtual VoiceId Play(ClipId clip, bool loop, float volume) = 0;
    // Ends the voice at once. Like every voice call, does nothing to an ended voice.
    virtual void Stop(VoiceId voice) = 0;
    // A paused voice keeps its place in the clip and goes on from there on Resume.
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // Takes effect at once, clamped to 0..1.
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Off: the voice ends at the end of the pass it is in; on: it goes round again.
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // True from Play until the voice ends or is stopped, except while it is paused.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // True while a voice that has not ended is paused by Pause.
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Every voice that has not ended, oldest first.
    virtual std::vector<VoiceInfo> Voices() const = 0;
    virtual void StopAll() = 0;

    // Holds every voice while the window is away (minimised) and lets them go on after; the
    // answers of IsPlaying and IsPaused do not change, and voices started meanwhile wait too.
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    // True from PauseAll until ResumeAll.
    virtual bool AllHeld() const = 0;

    // Called once a frame with the frame's real (unscaled) seconds. The silent device's voices
    // advance by that much; a real device keeps its own clock and only frees finished channels.
    virtual void Advance(double seconds) = 0;
    // True when nothing is heard: headless, or no sound device could be opened.
    virtual bool IsSilent() const = 0;
};

// Volumes are 0..1: anything outside, NaN included, is brought into range.
float ClampVolume(float volume);

// The sound card when one can be opened and the run is not headless; otherwise the silent
// device (with a warning in the log when a device was wanted but could not be opened).
std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless, const std::string& contentRoot);

}  // namespace velmora
