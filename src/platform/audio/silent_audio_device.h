#pragma once
// The device for headless runs and machines without sound: nothing is heard, but every voice
// keeps the time it would play for on a sound card, in the seconds given to Advance.
// Looping voices never end and paused or held voices stand still.
#include <array>
#include <string>

#include "platform/audio/channel_device.h"

namespace velmora {

class SilentAudioDevice : public ChannelDevice {
  public:
    explicit SilentAudioDevice(const std::string& contentRoot);
    bool IsSilent() const override { return true; }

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
    struct Track {
        double position = 0;  // seconds into the current pass
        double length = 0;
        bool loop = false;
        bool held = false;
        bool ended = true;
    };
    std::array<Track, CHANNEL_COUNT> tracks;
};

}  // namespace velmora
