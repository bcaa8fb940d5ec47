/*
 * Samples key-framed tracks and writes the result on the objects they name. ApplyTrack finds the
 * target by its path, then chooses a writer by property: vectors and colours blend between keys
 * through SampleChannels, while sprites and the active flag take the key in force from KeyAt. Both
 * find their key by binary search, so keys must be in time order. Targets and components are
 * looked up anew on each call.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/sprite_renderer.h"

namespace velmora {
namespace {

// A flag or a picture has no value between two keys, so these tracks step whatever interpolation
// they carry.
bool IsStepped(const AnimationTrack& track) {
    return track.interpolation == Interpolation::Step || track.property == TrackProperty::Active ||
           track.property == TrackProperty::Sprite;
}

// The index of the first key later than t (keys.size() when t is at or past the last).
size_t NextKeyIndex(const AnimationTrack& track, float t) {
    // A key exactly at t counts as reached: with keys at 0, 1 and 1, t = 1 gives 3, so the last of
    // the keys that share a time wins.
    auto later = std::upper_bound(track.keys.begin(), track.keys.end(), t,
                                  [](float time, const Keyframe& k) { return time < k.time; });
    return static_cast<size_t>(later - track.keys.begin());
}

void WriteChannels(float* target, const AnimationTrack& track, const std::array<float, 4>& v) {
    for (int i = 0; i < track.channelCount; ++i) target[track.firstChannel + i] = v[i];
}

bool ApplyVector(GameObject& o, const AnimationTrack& track, float t) {
    // Starts from the object's present vector, so channels outside the track keep their value: a
    // localPosition.y track changes y alone.
    Vec3 v = track.property == TrackProperty::LocalPosition ? o.LocalPosition() : o.LocalScale();
    WriteChannels(&v.x, track, SampleChannels(track, t));
    track.property == TrackProperty::LocalPosition ? o.SetLocalPosition(v) : o.SetLocalScale(v);
    return true;
}

bool ApplyColor(GameObject& o, const AnimationTrack& track, float t) {
    Color* color = nullptr;
    if (auto* sprite = o.GetComponent<SpriteRenderer>())
        color = &sprite->color;
    else if (auto* image = o.GetComponent<Image>())
        color = &image->color;
    if (!color) return false;
    WriteChannels(&color->r, track, SampleChannels(track, t));
    return true;
}

bool ApplySprite(GameObject& o, const AnimationTrack& track, float t) {
    // KeyAt needs at least one key; ApplyTrack has already turned away a track without any.
    const std::string& picture = KeyAt(track, t).sprite;
    if (auto* sprite = o.GetComponent<SpriteRenderer>())
        sprite->sprite = picture;
    else if (auto* image = o.GetComponent<Image>())
        image->sprite = picture;
    else
        return false;
    return true;
}

}  // namespace

std::array<float, 4> SampleChannels(const AnimationTrack& track, float t) {
    if (track.keys.empty()) return {};
    size_t next = NextKeyIndex(track, t);
    if (next == 0) return track.keys.front().values;
    if (next == track.keys.size() || IsStepped(track)) return track.keys[next - 1].values;
    const Keyframe& a = track.keys[next - 1];
    const Keyframe& b = track.keys[next];
    // With keys of 10 at 1 s and 20 at 3 s, t = 1.5 gives f = 0.25 and a value of 12.5.
    float f = (t - a.time) / (b.time - a.time);  // b.time > t >= a.time, so no division by zero
    std::array<float, 4> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = a.values[i] + (b.values[i] - a.values[i]) * f;
    return out;
}

const Keyframe& KeyAt(const AnimationTrack& track, float t) {
    size_t next = NextKeyIndex(track, t);
    return track.keys[next == 0 ? 0 : next - 1];
}

GameObject* ResolveTarget(GameObject& root, const std::string& path) {
    GameObject* at = &root;
    size_t start = 0;
    // "Hands/Left" looks for "Hands" among the root's children, then for "Left" among that
    // child's. An empty path skips the loop and gives the root itself; among children of one name
    // the first is taken, without trying the others.
    while (at && start < path.size()) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? slash : slash - start);
        GameObject* found = nullptr;
        for (auto& child : at->Children())
            if (child->Name() == name) {
                found = child.get();
                break;
            }
        at = found;
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return at;
}

bool ApplyTrack(GameObject& root, const AnimationTrack& track, float t) {
    GameObject* target = ResolveTarget(root, track.target);
    if (!target || track.keys.empty()) return false;
    switch (track.property) {
        case TrackProperty::LocalPosition:
        case TrackProperty::LocalScale:
            return ApplyVector(*target, track, t);
        case TrackProperty::Color:
            return ApplyColor(*target, track, t);
        case TrackProperty::Sprite:
            return ApplySprite(*target, track, t);
        case TrackProperty::Active:
            target->SetActive(KeyAt(track, t).values[0] >= 0.5f);
            return true;
    }
    return false;
}

}  // namespace velmora
