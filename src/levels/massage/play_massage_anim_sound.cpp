/*
 * Swaps the music for the massage sound and back again. PlaySound obeys the sound manager's switch
 * and leaves the music alone when that is off, while ContiniueMusic obeys the music manager's own
 * switch.
 */
#include "levels/massage/play_massage_anim_sound.h"

#include "common/music_manager.h"
#include "common/sound_manager.h"

namespace velmora {

// Callers that go by name need these exact spellings, so renaming a method must not change its
// string.
VELMORA_BEHAVIOUR(PlayMassageAnimSound, t) {
    t.Method("PlaySound", &PlayMassageAnimSound::PlaySound);
    t.Method("ContiniueMusic", &PlayMassageAnimSound::ContiniueMusic);
}

// The fades run here, on the hands, so hiding the hands ends them.
void PlayMassageAnimSound::PlaySound() {
    SoundManager* sound = SoundManager::instance.Get();
    if (!sound || !sound->SoundOnOrOff()) return;
    sound->PlayMassageSound();
    if (MusicManager* music = MusicManager::instance.Get()) StartRoutine(music->SoundFadeOut());
}

void PlayMassageAnimSound::ContiniueMusic() {
    MusicManager* music = MusicManager::instance.Get();
    if (!music || !music->SoundOnOrOff()) return;
    music->PlayMusic();
    StartRoutine(music->SoundFader());
}

}  // namespace velmora
