// Reads an animator's clips, tracks, events and triggers from a scene file.
#include <algorithm>
#include <set>

#include "platform/anim/anim_json.h"
#include "platform/anim/animator.h"
#include "platform/anim/json_fields.h"
#include "platform/core/field_codec.h"

namespace velmora {
namespace {

// One row of the property table: how a name in the file becomes a property and a run of channels.
// "color.a" gives Color from channel 3, one channel wide.
struct PropertyName {
    const char* name;
    TrackProperty property;
    int firstChannel;
    int channelCount;  // 0: the first key says (2 or 3 numbers for vectors, 3 or 4 for colours)
};

// ReadProperty compares names exactly, so a spelling that is not a row here is refused. The 0 in
// the sprite row does not mean "ask the first key": ReadKeyValue returns for sprites before it
// looks at the count.
constexpr PropertyName PROPERTIES[] = {
    {"localPosition", TrackProperty::LocalPosition, 0, 0},
    {"localPosition.x", TrackProperty::LocalPosition, 0, 1},
    {"localPosition.y", TrackProperty::LocalPosition, 1, 1},
    {"localPosition.z", TrackProperty::LocalPosition, 2, 1},
    {"localScale", TrackProperty::LocalScale, 0, 0},
    {"localScale.x", TrackProperty::LocalScale, 0, 1},
    {"localScale.y", TrackProperty::LocalScale, 1, 1},
    {"localScale.z", TrackProperty::LocalScale, 2, 1},
    {"color", TrackProperty::Color, 0, 0},
    {"color.r", TrackProperty::Color, 0, 1},
    {"color.g", TrackProperty::Color, 1, 1},
    {"color.b", TrackProperty::Color, 2, 1},
    {"color.a", TrackProperty::Color, 3, 1},
    {"active", TrackProperty::Active, 0, 1},
    {"sprite", TrackProperty::Sprite, 0, 0},
};

// Sets the three property fields of the track together from the matching row. On false they keep
// their defaults, which say nothing about the file, so the caller must not check key values
// against them.
bool ReadProperty(JsonFields& fields, AnimationTrack& track) {
    std::string name;
    fields.String("property", name);
    for (const PropertyName& p : PROPERTIES)
        if (name == p.name) {
            track.property = p.property;
            track.firstChannel = p.firstChannel;
            track.channelCount = p.channelCount;
            return true;
        }
    fields.Fail("property",
                (name.empty() ? std::string("missing") : "unknown property \"" + name + "\"") +
                    " (localPosition, localScale, color, their .x/.y/.z or "
                    ".r/.g/.b/.a, active, sprite)");
    return false;
}

// The value of one key. A whole-vector or whole-colour track takes its channel count from its
// first key and holds every other key to it.
std::string ReadKeyValue(const nlohmann::json& v, AnimationTrack& track, Keyframe& key) {
    // Active and sprite tracks are settled first, because their values are not numbers and their
    // channel counts play no part below.
    if (track.property == TrackProperty::Active) {
        if (!v.is_boolean()) return "expected true or false";
        key.values[0] = v.get<bool>() ? 1.0f : 0.0f;
        return {};
    }
    if (track.property == TrackProperty::Sprite) {
        if (!v.is_string()) return "expected a sprite path";
        // Only the JSON type is checked here. CheckClip looks up the picture later, once the whole
        // animator has been read.
        key.sprite = v.get<std::string>();
        return {};
    }
    if (track.channelCount == 1) {
        if (!v.is_number()) return "expected a number";
        if (std::string problem = FloatProblem(v); !problem.empty()) return problem;
        // A single channel goes into values[0] whatever firstChannel is: a "localPosition.y" key
        // of 5 is stored as values[0] = 5 with firstChannel 1.
        key.values[0] = v.get<float>();
        return {};
    }
    bool isColor = track.property == TrackProperty::Color;
    // The third number of a vector and the fourth of a colour may be left out, but then in the
    // whole track alike.
    size_t low = isColor ? 3 : 2, high = isColor ? 4 : 3;
    if (!v.is_array() || v.size() < low || v.size() > high ||
        !std::all_of(v.begin(), v.end(), [](const nlohmann::json& n) { return n.is_number(); }))
        return "expected " + std::to_string(low) + " or " + std::to_string(high) + " numbers";
    // The count is fixed in file order, before the keys are sorted by time. If a colour track
    // starts with [1, 0, 0], the count becomes 3 and a later [1, 0, 0, 1] is refused.
    if (track.channelCount == 0) track.channelCount = static_cast<int>(v.size());
    if (v.size() != static_cast<size_t>(track.channelCount))
        return "expected " + std::to_string(track.channelCount) + " numbers, as the first key has";
    return ReadFloats(v, key.values.data(), v.size(), v.size());
    return {};
}

// Reads one key and appends it to the track only if it has no fault. The track is passed in whole
// because its property decides how the value is read, and because the first key of a whole vector
// or colour sets its channel count.
void ReadKey(const nlohmann::json& j, const std::string& where, float length, bool typed,
             AnimationTrack& track, std::vector<FieldError>& faults) {
    JsonFields key(j, where, faults);
    Keyframe frame;
    key.Float("time", frame.time);
    // Both ends are allowed, so a key may sit exactly on the clip's last instant. An absent time
    // counts as 0.
    if (frame.time < 0 || frame.time > length)
        key.Fail("time", "outside the clip (0 to its length)");
    const nlohmann::json* value = key.Value("value");
    if (!value)
        key.Fail("value", "missing");
    else if (std::string fault = typed ? ReadKeyValue(*value, track, frame) : ""; !fault.empty())
        key.Fail("value", fault);
    if (key.Finish()) track.keys.push_back(std::move(frame));
}

// Reads the property before the keys, since ReadKeyValue depends on it. When the property is bad
// the keys are still read for their times and unknown names, but their values are not judged,
// which spares the user a follow-on fault for each key.
void ReadTrack(const nlohmann::json& j, const std::string& where, float length,
               AnimationTrack& track, std::vector<FieldError>& faults) {
    JsonFields fields(j, where, faults);
    // An absent target stays empty, which means the animator's own object. Whether a named child
    // exists is checked by CheckClip, which has the scene object at hand.
    fields.String("target", track.target);
    std::string interpolation = "linear";
    fields.String("interpolation", interpolation);
    if (interpolation != "linear" && interpolation != "step")
        fields.Fail("interpolation", "expected \"linear\" or \"step\"");
    track.interpolation = interpolation == "step" ? Interpolation::Step : Interpolation::Linear;
    bool typed = ReadProperty(fields, track);
    const nlohmann::json* keys = fields.Array("keys");
    // Array gives nullptr for an absent key too, so the loop below tests the pointer again before
    // it asks for the size.
    if (!keys || keys->empty()) fields.Fail("keys", "expected at least one key");
    for (size_t i = 0; keys && i < keys->size(); ++i)
        ReadKey((*keys)[i], fields.Item("keys", i), length, typed, track, faults);
    // Sampling expects time order, while the file may list keys in another one. The sort is stable
    // so that two keys at the same time keep their file order, and the later one is the one in
    // force from that time on.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    fields.Finish();
}

void ReadEvent(const nlohmann::json& j, const std::string& where, float length,
               AnimationEvent& event, std::vector<FieldError>& faults) {
    JsonFields fields(j, where, faults);
    fields.Float("time", event.time);
    if (event.time < 0 || event.time > length)
        fields.Fail("time", "outside the clip (0 to its length)");
    fields.String("method", event.method);
    if (event.method.empty()) fields.Fail("method", "missing");
    const nlohmann::json* arg = fields.Value("arg");
    // Both problems are worked out up front because the branches below choose between them.
    // Without an arg they stay empty, no branch is taken and event.arg keeps its initial value.
    std::string intProblem = arg ? IntProblem(*arg) : "",
                floatProblem = arg ? FloatProblem(*arg) : "";
    // Integers are tried as int first, so 3 arrives as an int and 3.0 as a float. An integer that
    // IntProblem refuses may still pass as a float; it is a fault only when FloatProblem refuses
    // it as well.
    if (arg && arg->is_number_integer() && intProblem.empty())
        event.arg = arg->get<int>();
    else if (arg && arg->is_number() && floatProblem.empty())
        event.arg = arg->get<float>();
    else if (arg && arg->is_number())
        fields.Fail("arg", arg->is_number_integer() ? intProblem : floatProblem);
    else if (arg && arg->is_string())
        event.arg = arg->get<std::string>();
    else if (arg)
        fields.Fail("arg", "expected a number or a string");
    fields.Finish();
}

// Reads the length before the tracks and events, which are checked against it. If the length is
// absent or unreadable, they are checked against the default of 1 second.
void ReadClip(const nlohmann::json& j, const std::string& where, AnimationClip& clip,
              std::vector<FieldError>& faults) {
    JsonFields fields(j, where, faults);
    fields.String("name", clip.name);
    if (clip.name.empty()) fields.Fail("name", "missing");
    fields.Float("length", clip.length);
    // Written as a negation so that a NaN, for which each comparison is false, is refused too.
    if (!(clip.length >= AnimatorLimits::MIN_CLIP_LENGTH) ||
        clip.length > AnimatorLimits::MAX_CLIP_LENGTH)
        fields.Fail("length", "expected 0.001 to 3600 seconds");
    fields.Bool("loop", clip.loop);
    const nlohmann::json* tracks = fields.Array("tracks");
    for (size_t i = 0; tracks && i < tracks->size(); ++i)
        ReadTrack((*tracks)[i], fields.Item("tracks", i), clip.length, clip.tracks.emplace_back(),
                  faults);
    const nlohmann::json* events = fields.Array("events");
    for (size_t i = 0; events && i < events->size(); ++i)
        ReadEvent((*events)[i], fields.Item("events", i), clip.length, clip.events.emplace_back(),
                  faults);
    // FireEvents walks the list from front to back, so this order is the order of the calls;
    // events at the same time are called as the file lists them.
    std::stable_sort(
        clip.events.begin(), clip.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    fields.Finish();
}

// Looks up both clips in the animator being built, so its clips must already be read. An absent
// clip is a fault as well, while an absent next means that nothing follows.
void ReadTrigger(const nlohmann::json& j, const std::string& where, const Animator& read,
                 AnimatorTrigger& trigger, std::vector<FieldError>& faults) {
    JsonFields fields(j, where, faults);
    fields.String("trigger", trigger.trigger);
    if (trigger.trigger.empty()) fields.Fail("trigger", "missing");
    fields.String("clip", trigger.clip);
    if (!read.FindClip(trigger.clip)) fields.Fail("clip", "no clip \"" + trigger.clip + "\"");
    fields.String("next", trigger.next);
    if (!trigger.next.empty() && !read.FindClip(trigger.next))
        fields.Fail("next", "no clip \"" + trigger.next + "\"");
    fields.Finish();
}

// Reads each item of the array under key with readItem(json, key path, new element), and
// faults a second item of the same name.
template <class T, class Read, class NameOf>
void ReadList(JsonFields& fields, const std::string& key, std::vector<T>& out, Read readItem,
              NameOf nameOf, std::vector<FieldError>& faults) {
    // Names are compared within this one list, so a clip and a trigger may share a name.
    const nlohmann::json* items = fields.Array(key);
    std::set<std::string> names;
    for (size_t i = 0; items && i < items->size(); ++i) {
        std::string where = fields.Item(key, i);
        readItem((*items)[i], where, out.emplace_back());
        const std::string& name = nameOf(out.back());
        // Lookups by name stop at the first match, so a second entry could not be reached. Of two
        // clips called "Walk", the one at index 1 gets the fault, under "clips/1". Empty names are
        // passed over because readItem has already reported them as missing.
        if (!name.empty() && !names.insert(name).second)
            faults.push_back({where, "a second entry named \"" + name + "\""});
    }
}

}  // namespace

// Fills a separate Animator and moves its settings over only at the end, so a faulty file leaves
// the component as it was. Reading goes on after a fault in order to list the others too.
bool ReadAnimator(const nlohmann::json& j, Animator& animator, std::vector<FieldError>& faults) {
    Animator read;
    JsonFields fields(j, "", faults);
    std::string type, mode = "normal";
    // Starts from the component's present state, so a file without "enabled" does not change it.
    bool enabled = animator.Enabled();
    // The value is not used here; asking for the key keeps Finish from reporting it as unknown.
    fields.String("type", type);
    fields.Bool("enabled", enabled);
    fields.Float("speed", read.speed);
    if (read.speed < 0 || read.speed > AnimatorLimits::MAX_SPEED)
        fields.Fail("speed", "expected 0 to 100");
    fields.String("updateMode", mode);
    if (mode != "normal" && mode != "unscaled")
        fields.Fail("updateMode", "expected \"normal\" or \"unscaled\"");
    read.updateMode =
        mode == "unscaled" ? Animator::UpdateMode::UnscaledTime : Animator::UpdateMode::Normal;
    // Clips come before the default and the triggers, which are checked by looking names up in
    // read.clips.
    ReadList(
        fields, "clips", read.clips,
        [&](const nlohmann::json& c, const std::string& at, AnimationClip& clip) {
            ReadClip(c, at, clip, faults);
        },
        [](const AnimationClip& c) -> const std::string& { return c.name; }, faults);
    fields.String("default", read.defaultClip);
    if (!read.defaultClip.empty() && !read.FindClip(read.defaultClip))
        fields.Fail("default", "no clip \"" + read.defaultClip + "\"");
    ReadList(
        fields, "triggers", read.triggers,
        [&](const nlohmann::json& t, const std::string& at, AnimatorTrigger& trigger) {
            ReadTrigger(t, at, read, trigger, faults);
        },
        [](const AnimatorTrigger& t) -> const std::string& { return t.trigger; }, faults);
    if (!fields.Finish()) return false;
    // The settings are moved one by one because an Animator cannot be assigned whole: its Playback
    // deletes assignment.
    animator.clips = std::move(read.clips);
    animator.defaultClip = std::move(read.defaultClip);
    animator.triggers = std::move(read.triggers);
    animator.speed = read.speed;
    animator.updateMode = read.updateMode;
    animator.SetEnabled(enabled);
    return true;
}

// Starts with an empty list, so error holds only the faults of this call and ends up empty when
// there are none.
bool ReadAnimator(const nlohmann::json& j, Animator& animator, std::string& error) {
    std::vector<FieldError> faults;
    bool read = ReadAnimator(j, animator, faults);
    error = JoinFaults(faults);
    return read;
}

}  // namespace velmora
