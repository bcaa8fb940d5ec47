/*
 * Plays one background track through the AudioSource on its own object, which is kept across scene
 * loads. A ThemeChanger asks for its scene's track in Awake; PlayLoopSound sets the clip and
 * starts a fade that raises the volume frame by frame up to the stored level. The fades and
 * ApplyLevel all work on that one source's volume, so each carries on from wherever the last one
 * left it. Start must have run before others can reach the player through instance.
 */
#include "common/music_manager.h"

#include <algorithm>
#include <cmath>

#include "common/const.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace velmora {

VELMORA_BEHAVIOUR(MusicManager, t) {
    t.Field("musicClips", &MusicManager::musicClips);
    t.Method("PlayLoopSound", &MusicManager::PlayLoopSound);
    t.Method("PlayMusic", &MusicManager::PlayMusic);
    t.Method("StopMusic", &MusicManager::StopMusic);
    t.Method("StartThemeVolume", &MusicManager::StartThemeVolume);
}

VELMORA_BEHAVIOUR(ThemeChanger, t) { t.Field("MusicNumber", &ThemeChanger::MusicNumber); }

void MusicManager::Start() {
    instance = this;
    if (auto* s = Source()) s->SetVolume(0);
    GetEngine().DontDestroyOnLoad(gameObject());
}

AudioSource* MusicManager::Source() { return gameObject()->GetComponent<AudioSource>(); }

// With no stored value the music counts as off, although the volume then defaults to 100.
bool MusicManager::SoundOnOrOff() { return Prefs().GetInt(Const::MUSIC, 0) != 0; }

void MusicManager::PlayLoopSound(int trackNumber) {
    if (!SoundOnOrOff()) return;
    if (trackNumber < 0 || trackNumber >= static_cast<int>(musicClips.size())) {
        Log::Warning("music", "no track number " + std::to_string(trackNumber));
        return;
    }
    AudioSource* s = Source();
    if (!s) return;
    s->SetClip(musicClips[trackNumber]);
    s->Play();
    // The volume is not reset here: the fade goes on from the present one, and StartThemeVolume is
    // what brings it to silence.
    StartRoutine(SoundFader());
}

// Resumes the track where it is (a massage only turns it down); only a stopped one starts over.
void MusicManager::PlayMusic() {
    if (AudioSource* s = Source()) {
        if (s->IsPaused())
            s->UnPause();
        else if (!s->IsPlaying())
            s->Play();
    }
    StartRoutine(SoundFader());
}

void MusicManager::StopMusic() {
    if (auto* s = Source()) s->Stop();
}

void MusicManager::StartThemeVolume() {
    if (auto* s = Source()) s->SetVolume(0);
}

namespace {
// Volume steps of 0.01 kept exact, so a fade from silence takes exactly 100 frames.
float Stepped(float volume, float step) { return std::round((volume + step) * 1000.0f) / 1000.0f; }
}  // namespace

float MusicManager::Level() {
    return std::clamp(Prefs().GetInt(Const::MUSIC_VOLUME, 100), 0, 100) / 100.0f;
}

void MusicManager::ApplyLevel() {
    AudioSource* s = Source();
    if (!s) return;
    if (!SoundOnOrOff()) {
        s->Stop();
        return;
    }
    // The level is set before PlayMusic, so the fade started there finds nothing left to raise and
    // the change is heard at once.
    s->SetVolume(Level());
    if (!s->IsPlaying()) PlayMusic();
}

Routine MusicManager::SoundFader() {
    while (Source() && Source()->Volume() < Level()) {
        co_await WaitForEndOfFrame{};
        // The source is fetched again because it may have gone during the wait. Level is read anew
        // too: if it drops to 0.3 while the volume is 0.5, this step brings the volume down to
        // 0.3.
        if (AudioSource* s = Source()) s->SetVolume(std::min(Level(), Stepped(s->Volume(), 0.01f)));
    }
}

Routine MusicManager::SoundFadeOut() {
    while (Source() && Source()->Volume() > 0.1f) {
        co_await WaitForEndOfFrame{};
        if (AudioSource* s = Source()) s->SetVolume(Stepped(s->Volume(), -0.01f));
    }
}

void ThemeChanger::Awake() {
    if (MusicManager* m = MusicManager::instance.Get()) m->PlayLoopSound(MusicNumber);
}

}  // namespace velmora
