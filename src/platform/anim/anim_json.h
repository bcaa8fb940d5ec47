#pragma once
// Scene-file readers and state-dump writers of the animation components (docs/anim.md has the
// JSON). A reader that finds faults leaves its component unchanged and lists every fault, keyed
// by its path below the component ("clips/0/events/1/method").
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/content/component_readers.h"

namespace velmora {

class Animator;
class ParticleSystem;

bool ReadAnimator(const nlohmann::json& j, Animator& animator, std::vector<FieldError>& faults);
bool ReadParticleSystem(const nlohmann::json& j, ParticleSystem& system,
                        std::vector<FieldError>& faults);
// The same, with the faults one a line as "key: message".
bool ReadAnimator(const nlohmann::json& j, Animator& animator, std::string& error);
bool ReadParticleSystem(const nlohmann::json& j, ParticleSystem& system, std::string& error);

// {"enabled", "clip", "normalizedTime", "speed", "updateMode", "pendingTriggers"}
nlohmann::json WriteAnimatorState(const Animator& animator);
// {"enabled", "emitting", "alive", "loop", "time", "particles", "material", "sorting"}
nlohmann::json WriteParticleState(const ParticleSystem& system);

}  // namespace velmora
