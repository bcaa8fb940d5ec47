#pragma once
// Watches the care objects of a shipped level (the feet, the tools and what they show: the
// "Care" root and everything below it), or one tool, frame after frame, and measures the longest
// stretch in which none of them moved, changed or showed a particle. A level whose care objects
// stand still is one a child waits in front of without knowing why; the background's ambient
// motion does not count.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "platform/anim/particle_system.h"
#include "platform/core/engine.h"
#include "platform/core/sprite_renderer.h"
#include "support/shipped_game.h"

namespace velmora::testing {

class Stillness {
  public:
    // root: a selector (docs/script.md) of what is watched.
    explicit Stillness(ShippedGame& game, std::string root = "Care")
        : game(game), engine(game.GetEngine()), root(std::move(root)) {
        engine.AddLateSystem([this] { Look(); });
    }

    // Starts a new measure from this frame on.
    void Restart() {
        longest = current = 0;
        longestEndedAt.clear();
    }
    // The longest run of frames in which nothing of the care objects changed, since the last
    // restart, in seconds of 60 frames, and the scene and game time it ended at.
    float LongestSeconds() const { return longest / 60.0f; }
    const std::string& Where() const { return longestEndedAt; }

  private:
    void Mix(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) print = (print ^ bytes[i]) * 1099511628211ull;
    }
    void Mix(float value) { Mix(&value, sizeof value); }

    void Look() {
        print = 1469598103934665603ull;
        if (GameObject* watched = game.Find(root))
            watched->Visit([this](GameObject& o) { MixObject(o); });
        current = print == last ? current + 1 : 0;
        last = print;
        if (current > longest) {
            longest = current;
            longestEndedAt =
                engine.ActiveScene().Name() + " at " + std::to_string(engine.Time().time) + " s";
        }
    }

    void MixObject(GameObject& o) {
        if (!o.ActiveInHierarchy()) return;
        const Vec3 p = o.Position(), s = o.LossyScale();
        for (float v : {p.x, p.y, s.x, s.y}) Mix(v);
        if (auto* sprite = o.GetComponent<SpriteRenderer>()) {
            Mix(sprite->sprite.data(), sprite->sprite.size());
            for (float v : {sprite->color.r, sprite->color.g, sprite->color.b, sprite->color.a})
                Mix(v);
        }
        if (auto* particles = o.GetComponent<ParticleSystem>())
            for (const Particle& particle : particles->Particles()) {
                const Vec3 at = particles->WorldPosition(particle);
                Mix(at.x);
                Mix(at.y);
            }
    }

    ShippedGame& game;
    Engine& engine;
    std::string root;
    uint64_t print = 0, last = 0;
    int current = 0, longest = 0;
    std::string longestEndedAt;
};

}  // namespace velmora::testing
