/*
 * Keeps playing time for channels without making a sound. StartChannel puts a channel's track back
 * to zero with its clip's length, and AdvanceChannels carries it forward until it wraps round or
 * is marked ended, which ChannelEnded then reports. Volume and clip bytes are ignored, as neither
 * affects the time.
 */
#include "platform/audio/silent_audio_device.h"

#include <cmath>

namespace velmora {
namespace {

// Frame times summed in floating point land a hair short of the clip's end.
constexpr double END_TOLERANCE = 1e-9;

}  // namespace

SilentAudioDevice::SilentAudioDevice(const std::string& contentRoot) : ChannelDevice(contentRoot) {}

bool SilentAudioDevice::DecodeClip(ClipId, const std::vector<uint8_t>&, std::string&) {
    return true;
}

bool SilentAudioDevice::StartChannel(int channel, ClipId clip, bool loop, float, bool held) {
    tracks[channel] = {0, ClipLength(clip), loop, held, false};
    return true;
}

void SilentAudioDevice::HaltChannel(int channel) { tracks[channel].ended = true; }

void SilentAudioDevice::HoldChannel(int channel, bool held) { tracks[channel].held = held; }

void SilentAudioDevice::SetChannelVolume(int, float) {}

void SilentAudioDevice::SetChannelLoop(int channel, bool loop) { tracks[channel].loop = loop; }

bool SilentAudioDevice::ChannelEnded(int channel) const { return tracks[channel].ended; }

void SilentAudioDevice::AdvanceChannels(double seconds) {
    // Written this way round so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0)) return;
    for (Track& track : tracks) {
        if (track.ended || track.held) continue;
        double position = track.position + seconds;
        if (position < track.length - END_TOLERANCE) {
            track.position = position;
        } else if (track.loop) {
            // Keeps the overshoot, so a loop stays in time: a 2 s clip at 1.9 s advanced by 0.3 s
            // lands on 0.2 s.
            track.position = std::fmod(position, track.length);
        } else {
            track.position = track.length;
            track.ended = true;
        }
    }
}

}  // namespace velmora
