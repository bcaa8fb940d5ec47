// The animation components in scene files: their readers in the content registry, with the
// checks that need the scene (child paths, art files, event methods, sorting layers).
#include "platform/anim/anim_json.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/core/behaviour.h"
#include "platform/core/reflection.h"

namespace velmora {

// Out of line here, so that any program that makes or looks for these components also links
// this file and with it their scene readers.
std::string Animator::TypeName() const { return "Animator"; }
std::string ParticleSystem::TypeName() const { return "ParticleSystem"; }

namespace {

ArgKind KindOf(const MethodArg& arg) {
    if (std::holds_alternative<int>(arg)) return ArgKind::Int;
    if (std::holds_alternative<float>(arg)) return ArgKind::Float;
    if (std::holds_alternative<std::string>(arg)) return ArgKind::String;
    return ArgKind::None;
}

const char* KindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::String:
            return "a string";
    }
    return "";
}

// The fault of an event whose method no behaviour of the object has, or takes another argument
// (an int may stand for a float); empty when it is fine.
std::string CheckEvent(const GameObject& object, const AnimationEvent& event,
                       const ReadContext& context) {
    std::string missing = context.CheckHandler(object, event.method);
    if (!missing.empty()) return missing;
    for (auto& component : object.Components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        const TypeInfo* type = behaviour ? Reflection::Of(*behaviour) : nullptr;
        const MethodInfo* method = type ? type->FindMethod(event.method) : nullptr;
        if (!method) continue;
        ArgKind given = KindOf(event.arg);
        bool fits =
            given == method->arg || (method->arg == ArgKind::Float && given == ArgKind::Int);
        if (fits) return {};
        return type->name + "." + event.method + " takes " + KindName(method->arg) +
               ", the event gives " + KindName(given);
    }
    return {};
}

void CheckClip(const AnimationClip& clip, const std::string& where, GameObject& object,
               const ReadContext& context, std::vector<FieldError>& faults) {
    for (size_t t = 0; t < clip.tracks.size(); ++t) {
        const AnimationTrack& track = clip.tracks[t];
        std::string at = where + "/tracks/" + std::to_string(t);
        if (!ResolveTarget(object, track.target))
            faults.push_back(
                {at + "/target", "no object \"" + track.target + "\" below " + object.Name()});
        if (track.property != TrackProperty::Sprite) continue;
        for (size_t k = 0; k < track.keys.size(); ++k)
            context.CheckAsset(at + "/keys/" + std::to_string(k) + "/value", track.keys[k].sprite,
                               faults);
    }
    for (size_t e = 0; e < clip.events.size(); ++e) {
        std::string fault = CheckEvent(object, clip.events[e], context);
        if (!fault.empty())
            faults.push_back({where + "/events/" + std::to_string(e) + "/method", fault});
    }
}

}  // namespace

VELMORA_COMPONENT_READER(Animator, json, context, object) {
    std::vector<FieldError> faults;
    auto* animator = object.AddComponent<Animator>();
    if (!ReadAnimator(json, *animator, faults)) return faults;
    for (size_t c = 0; c < animator->clips.size(); ++c)
        CheckClip(animator->clips[c], "clips/" + std::to_string(c), object, context, faults);
    return faults;
}

VELMORA_COMPONENT_READER(ParticleSystem, json, context, object) {
    std::vector<FieldError> faults;
    auto* system = object.AddComponent<ParticleSystem>();
    if (!ReadParticleSystem(json, *system, faults)) return faults;
    if (!system->material.empty()) context.CheckAsset("material", system->material, faults);
    for (size_t i = 0; i < system->materials.size(); ++i)
        context.CheckAsset("materials/" + std::to_string(i), system->materials[i], faults);
    context.CheckSortingLayer("layer", system->sortingLayer, faults);
    return faults;
}

}  // namespace velmora
