#pragma once
// The sound as the state dump shows it: the music player's clip, volume and playing flag, the
// effect player's clip, loop, playing and paused flags, and what both played since the last
// dump ("effect 3", "music 0", a change of clip as "music clip 2" or "effect clip none").
#include <nlohmann/json.hpp>

namespace velmora {

class AudioDevice;

// Reads and clears the players' journals.
nlohmann::json AudioState(AudioDevice& device);

}  // namespace velmora
