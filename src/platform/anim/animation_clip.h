#pragma once
// Animation clips: key-framed tracks on an object or its children, and events that call a
// behaviour method by name at a set time of the clip.
#include <array>
#include <string>
#include <vector>

#include "platform/core/ui.h"

namespace velmora {

class GameObject;

enum class TrackProperty { LocalPosition, LocalScale, Color, Active, Sprite };
enum class Interpolation { Linear, Step };

struct Keyframe {
    float time = 0;
    std::array<float, 4> values{};  // the track's channels in order; 0 or 1 for active tracks
    std::string sprite;             // the picture of a sprite track
};

struct AnimationTrack {
    std::string target;  // a child path below the animator's object ("Hands/Left"); "" is itself
    TrackProperty property = TrackProperty::LocalPosition;
    // The channels animated: x y z of a vector or r g b a of a colour, from firstChannel on.
    int firstChannel = 0;
    int channelCount = 3;
    Interpolation interpolation = Interpolation::Linear;  // active and sprite tracks always step
    std::vector<Keyframe> keys;                           // in time order, at least one
};

struct AnimationEvent {
    float time = 0;
    std::string method;  // a method registered by a behaviour of the animator's object
    MethodArg arg;
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order, each within 0..length
};

// The channels of a track at time t; the first key holds before it and the last after it.
std::array<float, 4> SampleChannels(const AnimationTrack& track, float t);
// The key in force at time t for stepped values: the last key at or before t (the first before).
const Keyframe& KeyAt(const AnimationTrack& track, float t);
// The object a track names below root, inactive ones included; nullptr when there is none.
GameObject* ResolveTarget(GameObject& root, const std::string& path);
// Writes the track's value at time t on its target; false when the target or the component
// the property lives on (SpriteRenderer or Image for colour and sprite) is missing.
bool ApplyTrack(GameObject& root, const AnimationTrack& track, float t);

}  // namespace velmora
