/*
 * Plays the numbered effects of Sounds through one AudioSource, either as one-shots or as the
 * source's current clip. Starting an effect depends on the stored switch and a valid index, and
 * PlayLoopSound also on the canPlaySound gate. A long contact calls StartGatedLoop, which may be
 * repeated without restarting the effect, and then EndGatedLoop to stop it and open the gate
 * again.
 */
#include "common/sound_manager.h"

#include <algorithm>

#include "common/const.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace velmora {

VELMORA_BEHAVIOUR(SoundManager, t) {
    t.Field("Sounds", &SoundManager::Sounds);
    t.Field("canPlaySound", &SoundManager::canPlaySound);
    t.Method("PlayOneShotSound", &SoundManager::PlayOneShotSound);
    t.Method("PlayLoopSound", &SoundManager::PlayLoopSound);
    t.Method("PlayMassageSound", &SoundManager::PlayMassageSound);
    t.Method("StopSound", &SoundManager::StopSound);
    t.Method("PauseSound", &SoundManager::PauseSound);
    t.Method("UnPauseSound", &SoundManager::UnPauseSound);
}

void SoundManager::Start() {
    instance = this;
    canPlaySound = true;
    if (AudioSource* s = Source()) s->SetVolume(Level());
    GetEngine().DontDestroyOnLoad(gameObject());
}

AudioSource* SoundManager::Source() { return gameObject()->GetComponent<AudioSource>(); }

// Valid numbers run from 0 to the size less one: with 23 effects, 22 passes and 23 is logged and
// refused.
bool SoundManager::ValidIndex(int trackNumber) const {
    if (trackNumber >= 0 && trackNumber < static_cast<int>(Sounds.size())) return true;
    Log::Warning("sound", "no effect number " + std::to_string(trackNumber));
    return false;
}

bool SoundManager::SoundOnOrOff() { return Prefs().GetInt(Const::SOUND, 0) != 0; }

float SoundManager::Level() {
    return std::clamp(Prefs().GetInt(Const::SOUND_VOLUME, 100), 0, 100) / 100.0f;
}

void SoundManager::ApplyLevel() {
    AudioSource* s = Source();
    if (!s) return;
    s->SetVolume(Level());
    if (!SoundOnOrOff()) s->Stop();
}

void SoundManager::PlayOneShotSound(int trackNumber) {
    // The switch is tested first, so with the sound off a wrong number is not logged.
    if (!SoundOnOrOff() || !ValidIndex(trackNumber)) return;
    if (auto* s = Source()) s->PlayOneShot(Sounds[trackNumber]);
}

void SoundManager::PlayLoopSound(int trackNumber) {
    AudioSource* s = Source();
    if (!s) return;
    // With the switch off, a loop that is already running is stopped as well, even while the gate
    // is closed.
    if (!SoundOnOrOff()) {
        s->Stop();
        return;
    }
    if (!canPlaySound || !ValidIndex(trackNumber)) return;
    // The massage clip switches looping off; every looping effect needs it back on.
    s->SetLoop(true);
    s->SetClip(Sounds[trackNumber]);
    s->Play();
}

void SoundManager::PlayMassageSound() {
    AudioSource* s = Source();
    // The gate is not consulted, so this clip also plays while canPlaySound is false, replacing
    // the source's current clip.
    if (!s || !SoundOnOrOff() || !ValidIndex(11)) return;
    s->SetLoop(false);
    s->SetClip(Sounds[11]);
    s->Play();
}

void SoundManager::StopSound() {
    if (auto* s = Source()) s->Stop();
}

void SoundManager::PauseSound() {
    if (auto* s = Source()) s->Pause();
}

void SoundManager::UnPauseSound() {
    if (auto* s = Source()) s->UnPause();
}

void SoundManager::StartGatedLoop(int trackNumber) {
    if (!canPlaySound) return;
    // The gate closes only after this call, because PlayLoopSound itself refuses to play while
    // canPlaySound is false.
    PlayLoopSound(trackNumber);
    canPlaySound = false;
}

void SoundManager::EndGatedLoop() {
    canPlaySound = true;
    StopSound();
}

}  // namespace velmora
