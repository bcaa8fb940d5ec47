#pragma once
// ParticleSystem: emits particles from its object over a cycle of `duration` seconds (at a rate
// and in bursts), moves them under gravity, grows or shrinks them and fades them over their
// lifetime. Each particle is drawn as the `material` sprite, sorted by layer and order.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/time_state.h"

namespace velmora {

// A value picked uniformly from min..max for each particle.
struct FloatRange {
    float min = 0;
    float max = 0;
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle, 0..duration
    int count = 0;
};

struct Particle {
    Vec3 position;  // in the world, or relative to the emitter when not simulated in world space
    Vec3 velocity;  // world units per second
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;  // world units across
    Color startColor;
    Color color;
};

// The most a scene may ask of one system: past these a single emitter could take all of the
// memory or the frame. The scene check names a value beyond them; at run time (values set by
// code) they are clamped.
struct ParticleLimits {
    static constexpr int MAX_PARTICLES = 10000;   // alive at once
    static constexpr int MAX_BURST = 10000;       // particles in one burst
    static constexpr float MAX_RATE = 10000;      // particles a second
    static constexpr float MAX_LIFETIME = 600;    // seconds
    static constexpr float MAX_DURATION = 3600;   // seconds of a cycle
    static constexpr float MIN_DURATION = 0.01f;  // shorter would loop without end in a frame
    static constexpr float MAX_DISTANCE = 10000;  // world units: speed a second, size, radius
    static constexpr int MAX_BURSTS = 100;        // bursts in a cycle
};

// What a scene file sets; the system's public fields.
struct ParticleSettings {
    bool playOnAwake = true;  // plays (afresh) whenever its object becomes active
    bool loop = true;         // starts a new cycle when one ends; off: emission stops at its end
    float duration = 5;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;

    FloatRange startLifetime{5, 5};
    FloatRange startSpeed{5, 5};
    FloatRange startSize{1, 1};
    Color startColor;
    float direction = 90;         // degrees: 0 to the right, 90 up
    float spread = 0;             // degrees: the whole width of the cone around direction
    float radius = 0;             // particles start anywhere within this circle around the emitter
    float gravity = 0;            // world units per second squared, downwards
    float endSizeMultiplier = 1;  // the start size is scaled by this at the end of life
    float endAlphaMultiplier =
        1;                   // the start alpha is scaled by this at the end of life (0: fade out)
    bool worldSpace = true;  // particles stay where they were emitted when the emitter moves
    bool unscaledTime = false;

    std::string material;                // the sprite every particle is drawn as
    std::vector<std::string> materials;  // candidates for PickRandomMaterial
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
};

class ParticleSystem : public ComponentOf<ParticleSystem>, public ParticleSettings {
  public:
    // Starts a cycle at its beginning; does nothing while one is emitting.
    void Play();
    // Stops emission at once; the live particles live on to the end of their lifetime.
    void Stop();
    // Removes every live particle; emission goes on if it was on.
    void Clear();
    bool IsEmitting() const { return run.emitting; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return run.emitting || !run.particles.empty(); }
    double CycleTime() const { return run.cycleTime; }
    const std::vector<Particle>& Particles() const { return run.particles; }
    Vec3 WorldPosition(const Particle& particle) const;
    // Emits count particles at once (up to maxParticles), whether the cycle is emitting or not.
    void Emit(int count);
    // Sets material to one of materials, drawn with the engine's random numbers; false when
    // materials is empty.
    bool PickRandomMaterial();

    // Runs the frame: called once a frame by the anim system while the system is enabled and its
    // object active. After a frame without an update it plays afresh if playOnAwake is set.
    void Advance(const TimeState& time);

    std::string TypeName() const override;

  private:
    // The running state. A copy of the system starts with none.
    struct Run {
        Run() = default;
        Run(const Run&) {}
        Run& operator=(const Run&) = delete;
        bool emitting = false;
        double cycleTime = 0;
        double emitDebt = 0;  // the fraction of a particle owed by the rate
        std::vector<Particle> particles;
        long lastFrame = -2;
        bool commanded = false;  // Play or Stop since the last update: no fresh start
    };

    void Age(float delta);
    void EmitFor(double delta);
    void EmitSpan(double from, double to);
    Particle Spawn();

    Run run;
};

}  // namespace velmora
