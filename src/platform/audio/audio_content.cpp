// The AudioSource component in scene files:
//   {"type": "AudioSource", "clip": "audio/music_00.ogg", "loop": true, "volume": 0.8}
#include "platform/audio/audio_source.h"
#include "platform/content/component_readers.h"

namespace velmora {

// Out of line here, so that any program that makes an AudioSource also links its scene reader.
std::string AudioSource::TypeName() const { return "AudioSource"; }

VELMORA_COMPONENT_READER(AudioSource, json, context, object) {
    std::vector<FieldError> errors;
    context.CheckKeys(json, {"clip", "loop", "volume"}, errors);
    auto* source = object.AddComponent<AudioSource>();
    AudioClip clip;
    if (context.ReadKey(json, "clip", clip, errors)) {
        context.CheckAsset("clip", clip.path, errors);
        source->SetClip(clip);
    }
    bool loop = false;
    if (context.ReadKey(json, "loop", loop, errors)) source->SetLoop(loop);
    float volume = 1;
    if (context.ReadKey(json, "volume", volume, errors)) source->SetVolume(volume);
    return errors;
}

}  // namespace velmora
