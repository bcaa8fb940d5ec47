/*
 * Brings volumes into range and picks the audio device: a headless run never tries to open one,
 * and a failed open falls back to the silent device.
 */
#include "platform/audio/audio_device.h"

#include <algorithm>

#include "platform/audio/sdl_audio_device.h"
#include "platform/audio/silent_audio_device.h"
#include "platform/core/log.h"

namespace velmora {

float ClampVolume(float volume) {
    // Negated so that NaN, which fails volume > 0, also gives 0.
    if (!(volume > 0)) return 0;
    return std::min(volume, 1.0f);
}

std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless, const std::string& contentRoot) {
    if (headless) return std::make_unique<SilentAudioDevice>(contentRoot);
    std::string error;
    if (auto device = SdlAudioDevice::Open(contentRoot, error)) {
        Log::Info("audio", "playing on " + device->Describe());
        return device;
    }
    Log::Warning("audio", error + "; the game goes on without sound");
    return std::make_unique<SilentAudioDevice>(contentRoot);
}

}  // namespace velmora
