#pragma once
// The per-frame update of every animator and particle system of the live objects.
namespace velmora {

class Engine;

// Adds the update to the engine's late systems: each frame, every enabled animator on an object
// active in the hierarchy advances (in hierarchy order), then every enabled particle system.
void RegisterAnimSystems(Engine& engine);
// One frame of that update, for callers that order their late systems themselves.
void AdvanceAnimation(Engine& engine);

}  // namespace velmora
