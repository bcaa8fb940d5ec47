/*
 * Builds a JSON snapshot of the game's sound: the state of the music and effect players, and the
 * names of the clips in their journals. Each player is reached through its static instance, and
 * its audio source supplies both its state and its journal. A player without a source is left out,
 * while "played" and "silent" are present in every result.
 */
#include "app/audio_state.h"

#include <string>
#include <vector>

#include "app/state_dump.h"
#include "common/music_manager.h"
#include "common/sound_manager.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"

namespace velmora {
namespace {

// Null when the player, its object or the source is absent, so callers test the result.
AudioSource* SourceOf(Behaviour* player) {
    return player && player->gameObject() ? player->gameObject()->GetComponent<AudioSource>()
                                          : nullptr;
}

// "effect 3" for the clip's place in the player's list; the path when it is not in the list.
std::string ClipName(AudioDevice& device, ClipId clip, const std::vector<AudioClip>& clips) {
    // A change to no clip therefore reads "music clip none".
    if (!clip) return "none";
    std::string path = device.ClipPath(clip);
    // Matches by path and counts from 0; if a path is listed twice, the first place wins.
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].path == path) return std::to_string(i);
    return path;
}

// Appends to played, so entries keep journal order within a player, but music entries come before
// effect entries whatever their times.
void TakeJournal(AudioDevice& device, AudioSource* source, const std::string& player,
                 const std::vector<AudioClip>& clips, nlohmann::json& played) {
    AudioSourceState* state = source ? source->State() : nullptr;
    if (!state) return;
    for (const AudioEvent& e : state->TakeJournal()) {
        std::string name = ClipName(device, e.clip, clips);
        played.push_back(e.kind == AudioEventKind::ClipChange ? player + " clip " + name
                                                              : player + " " + name);
    }
}

}  // namespace

nlohmann::json AudioState(AudioDevice& device) {
    nlohmann::json out = nlohmann::json::object();
    nlohmann::json played = nlohmann::json::array();
    MusicManager* music = MusicManager::instance.Get();
    if (AudioSource* s = SourceOf(music)) {
        out["music"] = {{"clip", s->Clip().path},
                        {"volume", Rounded(s->Volume())},
                        {"playing", s->IsPlaying()}};
        TakeJournal(device, s, "music", music->musicClips, played);
    }
    SoundManager* sound = SoundManager::instance.Get();
    if (AudioSource* s = SourceOf(sound)) {
        out["effects"] = {{"clip", s->Clip().path},
                          {"loop", s->Loop()},
                          {"playing", s->IsPlaying()},
                          {"paused", s->IsPaused()}};
        TakeJournal(device, s, "effect", sound->Sounds, played);
    }
    // Moved only after both players have appended their entries.
    out["played"] = std::move(played);
    out["silent"] = device.IsSilent();
    return out;
}

}  // namespace velmora
