#pragma once
// The sound card through SDL_mixer: every voice is a mixer channel, music included.
// Clips are decoded whole when they load, so starting one never waits for the disk. A long
// clip (music) is decoded on a background job: a voice started before it is ready sounds as
// soon as it is, and the frame that loads it does not wait.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/channel_device.h"

struct Mix_Chunk;

namespace velmora {

struct SdlChannelTrack;
struct SdlDecodedClip;

class SdlAudioDevice : public ChannelDevice {
  public:
    // Opens the default output device; nullptr with the reason in error when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(const std::string& contentRoot, std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    bool IsSilent() const override { return false; }

    // What the mixer runs at, for the log.
    std::string Describe() const;

  protected:
    bool DecodeClip(ClipId clip, const std::vector<uint8_t>& bytes, std::string& error) override;
    bool StartChannel(int channel, ClipId clip, bool loop, float volume, bool held) override;
    void HaltChannel(int channel) override;
    void HoldChannel(int channel, bool held) override;
    void SetChannelVolume(int channel, float volume) override;
    void SetChannelLoop(int channel, bool loop) override;
    bool ChannelEnded(int channel) const override;
    void AdvanceChannels(double seconds) override;

  private:
    explicit SdlAudioDevice(const std::string& contentRoot);

    struct WaitingStart {
        ClipId clip;
        bool loop = false;
        float volume = 1;
        bool held = false;
    };
    // The clip's chunk once it is decoded, else null (still decoding, or it failed).
    Mix_Chunk* ReadyChunk(ClipId clip);
    bool PlayChunk(int channel, Mix_Chunk* chunk, bool loop, float volume, bool held);

    std::vector<std::shared_ptr<SdlDecodedClip>> chunks;  // clip id n is chunks[n - 1]
    std::unique_ptr<SdlChannelTrack[]> tracks;            // read by the mixer thread
    std::vector<WaitingStart> waiting;  // by channel: a voice whose clip is still decoding
};

}  // namespace velmora
