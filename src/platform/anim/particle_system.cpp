/*
 * Simulates one emitter frame by frame: Advance decides whether to start afresh, ages the live
 * particles, then emits for the same time step. EmitFor cuts that step at cycle ends, EmitSpan
 * turns each piece into bursts and rate particles, and Emit spawns as many as there is room for.
 * Cycle time, the owed fraction and the particles persist in run between frames. Play and Stop
 * also leave a mark there that keeps the next Advance from restarting the system.
 */
#include "platform/anim/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace velmora {
namespace {

// Rate sums drift below whole numbers (60 frames of 1/60 s at 10 a second owe 9.9999...).
constexpr double EMIT_TOLERANCE = 1e-6;
using Limits = ParticleLimits;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void ParticleSystem::Play() {
    // Set before the early return, so that a Play on an emitting system also counts as a command.
    run.commanded = true;
    if (run.emitting) return;
    run.emitting = true;
    run.cycleTime = 0;
    run.emitDebt = 0;
}

void ParticleSystem::Stop() {
    run.commanded = true;
    run.emitting = false;
}

void ParticleSystem::Clear() { run.particles.clear(); }

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    // World-space particles already had the object's position added in Spawn. Switching worldSpace
    // while particles live would therefore misread their stored positions.
    if (worldSpace || !gameObject()) return particle.position;
    return gameObject()->Position() + particle.position;
}

void ParticleSystem::Emit(int count) {
    const int most = std::min(maxParticles, Limits::MAX_PARTICLES);
    // With maxParticles 1000 and 990 alive, a count of 25 spawns 10 and the rest are dropped. The
    // 0 covers a maxParticles lowered below the number alive.
    int room = std::max(0, most - static_cast<int>(run.particles.size()));
    for (int i = 0; i < std::min(count, room); ++i) run.particles.push_back(Spawn());
}

bool ParticleSystem::PickRandomMaterial() {
    if (materials.empty()) return false;
    material = materials[GetEngine().RandomRange(0, static_cast<int>(materials.size()))];
    return true;
}

void ParticleSystem::Advance(const TimeState& time) {
    // lastFrame starts at -2, so a first update at frame 0 counts as a fresh start, as does frame
    // 12 after frame 10.
    bool resumed = time.frameCount == run.lastFrame + 1 || run.commanded;
    run.commanded = false;
    run.lastFrame = time.frameCount;
    if (!resumed && playOnAwake) {
        Clear();
        // Play returns early while emitting is set, which would leave the old cycle time and debt
        // in place.
        run.emitting = false;
        Play();
        // Play has just set this; left on, it would hide a gap before the next update.
        run.commanded = false;
    }
    float delta = unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    // Ageing first frees room under maxParticles and leaves new particles at age 0 until the next
    // frame.
    Age(delta);
    if (run.emitting) EmitFor(delta);
}

// Moves the live particles on and retires those past their lifetime, keeping the order in
// which they were emitted (the order they are drawn in).
void ParticleSystem::Age(float delta) {
    std::erase_if(run.particles, [delta, this](Particle& p) {
        p.age += delta;
        if (p.age >= p.lifetime) return true;
        p.velocity.y -= gravity * delta;
        p.position = p.position + p.velocity * delta;
        float t = p.age / p.lifetime;
        // Scaled from the start size, so frames do not compound: start size 2 and multiplier 0
        // give 1 at half the lifetime.
        p.size = p.startSize * Lerp(1, endSizeMultiplier, t);
        p.color = p.startColor;
        p.color.a = p.startColor.a * Lerp(1, endAlphaMultiplier, t);
        return false;
    });
}

// Emits what the cycle owes over delta seconds, wrapping into new cycles while it loops.
void ParticleSystem::EmitFor(double delta) {
    double cycle = std::clamp(static_cast<double>(duration), double(Limits::MIN_DURATION),
                              double(Limits::MAX_DURATION));
    double from = run.cycleTime;
    double to = from + delta;
    // With a cycle of 1, time 0.9 and a step of 0.3, this emits 0.9 to 1, then leaves 0 to 0.2 for
    // the call below.
    while (to >= cycle) {
        EmitSpan(from, cycle);
        if (!loop) {
            run.emitting = false;
            run.cycleTime = cycle;
            return;
        }
        to -= cycle;
        from = 0;
    }
    EmitSpan(from, to);
    run.cycleTime = to;
}

// Emits the bursts timed in from..to (to itself excluded: it is the next span's start) and the
// particles the rate owes for the span.
void ParticleSystem::EmitSpan(double from, double to) {
    for (const ParticleBurst& burst : bursts)
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    run.emitDebt += std::clamp(rateOverTime, 0.0f, Limits::MAX_RATE) * (to - from);
    double whole = std::floor(run.emitDebt + EMIT_TOLERANCE);
    // The tolerance can round up past the debt, hence the floor at 0. Particles that Emit has no
    // room for are still paid off, so a full system builds up no backlog.
    run.emitDebt = std::max(0.0, run.emitDebt - whole);
    Emit(static_cast<int>(whole));
}

Particle ParticleSystem::Spawn() {
    Engine& engine = GetEngine();
    Particle p;
    // The lower clamp keeps Age from dividing by a zero lifetime.
    p.lifetime = std::clamp(engine.RandomRange(startLifetime.min, startLifetime.max), 1e-3f,
                            Limits::MAX_LIFETIME);
    float speed = engine.RandomRange(startSpeed.min, startSpeed.max);
    p.startSize = p.size = engine.RandomRange(startSize.min, startSize.max);
    float degrees = direction + engine.RandomRange(-spread / 2, spread / 2);
    float angle = degrees * std::numbers::pi_v<float> / 180;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
    if (radius > 0) {
        float around = engine.RandomRange(0.0f, 2 * std::numbers::pi_v<float>);
        // The square root spreads particles evenly over the area: a quarter of them land within
        // half the radius, which holds a quarter of the circle.
        float distance = radius * std::sqrt(engine.RandomRange(0.0f, 1.0f));
        p.position = {std::cos(around) * distance, std::sin(around) * distance, 0};
    }
    if (worldSpace) p.position = p.position + gameObject()->Position();
    p.startColor = p.color = startColor;
    return p;
}

}  // namespace velmora
