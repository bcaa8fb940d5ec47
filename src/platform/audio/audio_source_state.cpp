/*
 * Turns the requests of one source into calls on the device and remembers the voice ids they
 * return. clipVoice stands for the clip and oneShots for the layered sounds with their own scales;
 * a change of volume or mute works out the loudness of both again through Audible. Plays and clip
 * changes also go to the journal, which waits for TakeJournal.
 */
#include "platform/audio/audio_source_state.h"

#include <algorithm>

namespace velmora {

AudioSourceState::AudioSourceState(AudioDevice& device) : device(device) {}

AudioSourceState::~AudioSourceState() { Stop(); }

void AudioSourceState::SetClip(ClipId newClip) {
    // Setting the same clip again leaves it sounding and writes no event.
    if (newClip == clip) return;
    device.Stop(clipVoice);
    clipVoice = {};
    clip = newClip;
    Record(AudioEventKind::ClipChange, clip);
}

void AudioSourceState::SetLoop(bool newLoop) {
    loop = newLoop;
    device.SetLoop(clipVoice, loop);
}

void AudioSourceState::SetVolume(float newVolume) {
    volume = ClampVolume(newVolume);
    ApplyVolume();
}

void AudioSourceState::SetMute(bool newMute) {
    mute = newMute;
    ApplyVolume();
}

float AudioSourceState::Audible(float scale) const { return mute ? 0.0f : volume * scale; }

void AudioSourceState::ApplyVolume() {
    device.SetVolume(clipVoice, Audible(1.0f));
    ForgetEndedOneShots();
    // Each one-shot keeps its own scale, so a volume of 0.5 and a scale of 0.5 give 0.25, and
    // unmuting brings that value back.
    for (const OneShot& shot : oneShots) device.SetVolume(shot.voice, Audible(shot.volumeScale));
}

void AudioSourceState::Play() {
    if (!clip) return;
    device.Stop(clipVoice);
    clipVoice = device.Play(clip, loop, Audible(1.0f));
    // The event is recorded even when the device returns an empty voice.
    Record(AudioEventKind::Play, clip);
}

void AudioSourceState::PlayOneShot(ClipId oneShot, float volumeScale) {
    if (!oneShot) return;
    ForgetEndedOneShots();
    // A negative scale counts as silence; one above 1 is kept, so volume 0.5 with scale 1.5 gives
    // 0.75.
    volumeScale = std::max(volumeScale, 0.0f);
    VoiceId voice = device.Play(oneShot, false, Audible(volumeScale));
    if (voice) oneShots.push_back({voice, volumeScale});
    Record(AudioEventKind::OneShot, oneShot);
}

void AudioSourceState::Stop() {
    device.Stop(clipVoice);
    clipVoice = {};
    for (const OneShot& shot : oneShots) device.Stop(shot.voice);
    oneShots.clear();
}

void AudioSourceState::Pause() { device.Pause(clipVoice); }

void AudioSourceState::UnPause() { device.Resume(clipVoice); }

bool AudioSourceState::IsPlaying() const { return device.IsPlaying(clipVoice); }

bool AudioSourceState::IsPaused() const { return device.IsPaused(clipVoice); }

int AudioSourceState::OneShotsPlaying() const {
    return int(std::count_if(oneShots.begin(), oneShots.end(),
                             [this](const OneShot& shot) { return device.IsPlaying(shot.voice); }));
}

void AudioSourceState::ForgetEndedOneShots() {
    // With ChannelDevice a device-wide pause drops no one-shots here, as its IsPlaying looks only
    // at the voice's own pause.
    std::erase_if(oneShots, [this](const OneShot& shot) { return !device.IsPlaying(shot.voice); });
}

void AudioSourceState::Record(AudioEventKind kind, ClipId eventClip) {
    if (journal.size() >= MAX_JOURNAL) journal.pop_front();
    journal.push_back({kind, eventClip});
}

std::vector<AudioEvent> AudioSourceState::TakeJournal() {
    std::vector<AudioEvent> events(journal.begin(), journal.end());
    journal.clear();
    return events;
}

}  // namespace velmora
