#pragma once
// What both devices share: the clip list, voice ids over a fixed set of channels, and the
// pause rules. A backend only starts, holds, changes and ends sound on a channel, so the
// silent device answers every question exactly as the sound card's does.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_header.h"
#include "platform/content/late_files.h"

namespace velmora {

// Every public member keeps the AudioDevice contract (audio_device.h).
class ChannelDevice : public AudioDevice {
  public:
    ClipResult LoadClip(const std::string& path) override;
    double ClipLength(ClipId clip) const override;
    std::string ClipPath(ClipId clip) const override;

    VoiceId Play(ClipId clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    std::vector<VoiceInfo> Voices() const override;
    void StopAll() override;
    void PauseAll() override;
    void ResumeAll() override;
    bool AllHeld() const override { return allPaused; }
    void Advance(double seconds) override;

  protected:
    explicit ChannelDevice(std::filesystem::path contentRoot);

    const ClipHeader& Header(ClipId clip) const;

    // Prepares the clip's sound from its file; false with a reason when it cannot be played.
    virtual bool DecodeClip(ClipId clip, const std::vector<uint8_t>& bytes, std::string& error) = 0;
    // Starts the clip on a free channel, held (not sounding yet) when held is set.
    virtual bool StartChannel(int channel, ClipId clip, bool loop, float volume, bool held) = 0;
    virtual void HaltChannel(int channel) = 0;
    virtual void HoldChannel(int channel, bool held) = 0;
    virtual void SetChannelVolume(int channel, float volume) = 0;
    virtual void SetChannelLoop(int channel, bool loop) = 0;
    // True once the channel's sound has run out by itself.
    virtual bool ChannelEnded(int channel) const = 0;
    virtual void AdvanceChannels(double seconds) = 0;

  private:
    struct Clip {
        std::string path;
        ClipHeader header;
        bool awaited = false;     // its file has not come yet
        bool unplayable = false;  // it came, but could not be read or decoded
    };
    // An empty voice id marks a free channel; a waiting voice has no sound on its channel yet.
    using Slot = VoiceInfo;

    // Reads, checks and decodes the clip's file into header; "<file>: <what>" when it cannot.
    std::string Prepare(ClipId clip, const std::string& path, ClipHeader& header);
    // The channel of a voice that has not ended, or -1.
    int FindChannel(VoiceId voice) const;
    bool Ended(int channel) const;
    int FreeChannel();
    void Release(int channel);
    // Loads the late clips whose files have come and starts the voices waiting for them.
    void TakeArrivals();
    void StartWaiting(ClipId clip);

    std::filesystem::path root;
    LateFiles lateFiles;
    int awaitedClips = 0;
    std::vector<Clip> clips;  // clip id n is clips[n - 1]
    std::map<std::string, ClipId> clipsByPath;
    std::array<Slot, CHANNEL_COUNT> slots;
    uint64_t nextVoice = 1;
    bool allPaused = false;
};

}  // namespace velmora
