/*
 * Keeps the sound settings of a scene object and builds the playback state behind them at the
 * first Play or PlayOneShot. Until then the setters only store values; afterwards they store and
 * forward them. Stop, pause and the queries act on an existing state and do not create one, so
 * before any sound they do nothing or answer false.
 */
#include "platform/audio/audio_source.h"

#include <mutex>
#include <set>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace velmora {
namespace {

// A missing clip is named in the log once, not on every play.
void WarnOnce(const std::string& message) {
    static std::mutex mutex;
    static std::set<std::string> warned;
    std::lock_guard lock(mutex);
    // insert reports true only for a message not yet in the set; the lock covers the test and the
    // insertion together.
    if (warned.insert(message).second) Log::Warning("audio", message);
}

}  // namespace

AudioSourceState* AudioSource::Live() {
    if (state) return state.get();
    // Without a scene object or a device no state is stored, so a later Play tries again.
    if (!gameObject()) return nullptr;
    AudioDevice* device = GetEngine().Service<AudioDevice>();
    if (!device) return nullptr;
    state = std::make_unique<AudioSourceState>(*device);
    // Settings made before the state existed reach it here, before the caller plays.
    state->SetLoop(loop);
    state->SetVolume(volume);
    state->SetClip(Load(clip));
    return state.get();
}

ClipId AudioSource::Load(const AudioClip& c) {
    if (c.path.empty() || !gameObject()) return {};
    AudioDevice* device = GetEngine().Service<AudioDevice>();
    if (!device) return {};
    ClipResult result = device->LoadClip(c.path);
    if (!result.Ok()) WarnOnce(result.error);
    return result.clip;
}

void AudioSource::SetClip(const AudioClip& value) {
    clip = value;
    if (state) state->SetClip(Load(clip));
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    if (state) state->SetLoop(value);
}

void AudioSource::SetVolume(float value) {
    volume = value < 0 ? 0 : (value > 1 ? 1 : value);
    if (state) state->SetVolume(volume);
}

void AudioSource::Play() {
    if (auto* s = Live()) s->Play();
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (auto* s = Live()) s->PlayOneShot(Load(oneShot), volumeScale);
}

void AudioSource::Stop() {
    if (state) state->Stop();
}

void AudioSource::Pause() {
    if (state) state->Pause();
}

void AudioSource::UnPause() {
    if (state) state->UnPause();
}

bool AudioSource::IsPlaying() const { return state && state->IsPlaying(); }
bool AudioSource::IsPaused() const { return state && state->IsPaused(); }

}  // namespace velmora
