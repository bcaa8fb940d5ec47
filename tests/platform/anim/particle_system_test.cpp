// Particle systems: emission by rate and bursts over cycles, stopping emission, motion over a
// particle's lifetime, determinism with the engine's seed, and play on awake.
#include <gtest/gtest.h>

#include "anim_world.h"

namespace velmora::testing {
namespace {

// A world with one emitter "Bubbles" set up by the function.
struct BubbleWorld : AnimWorld {
    // Filled in by the scene builder, which has run by the time the constructor ends.
    ParticleSystem* system = nullptr;
    explicit BubbleWorld(const std::function<void(ParticleSystem&)>& setup, unsigned seed = 7) {
        // Seeded before the scene is built, so that random draws during the build and later both
        // follow from this seed.
        engine.Seed(seed);
        // The builder holds setup by reference, so it may run only while this constructor does;
        // Load builds the scene before it returns.
        Load([&](Scene& s) {
            system = s.CreateObject("Bubbles")->AddComponent<ParticleSystem>();
            // A hundred seconds outlasts the runs below, so the count of live particles equals the
            // number emitted. It is set before setup, which can still choose a shorter life.
            system->startLifetime = {100, 100};
            setup(*system);
        });
    }
    size_t Count() const { return system->Particles().size(); }
};

TEST(Particles, EmitAtTheRateAndInBurstsOverTheirCycles) {
    struct Case {
        const char* name;
        std::function<void(ParticleSystem&)> setup;
        int frames;
        size_t expected;
        bool emitting;
        // Last and with a default, so that a case names it only when it needs another frame
        // length.
        float frameSeconds = FrameDriver::FRAME_SECONDS;
    };
    const Case cases[] = {
        {"ten a second for a second", [](ParticleSystem&) {}, 60, 10, true},
        {"thirty a second for half a second", [](ParticleSystem& p) { p.rateOverTime = 30; }, 30,
         15, true},
        // 0.02 s as a float is just below 0.02, so fifty frames fall just short of a second.
        {"ten a second at fifty frames a second", [](ParticleSystem&) {}, 50, 10, true, 0.02f},
        {"a burst at the start",
         [](ParticleSystem& p) {
             // With no rate, whatever appears comes from the burst; one at time 0 must fire in the
             // very first frame.
             p.rateOverTime = 0;
             p.bursts = {{0, 7}};
         },
         1, 7, true},
        {"a burst each looping cycle",
         [](ParticleSystem& p) {
             // 140 frames are 2.33 s. The burst of 2 fires at 0, 1 and 2 s and the burst of 3 at
             // 0.5 and 1.5 s: 6 + 6 = 12. The next would be due at 2.5 s.
             p.rateOverTime = 0;
             p.duration = 1;
             p.bursts = {{0, 2}, {0.5f, 3}};
         },
         140, 12, true},
        {"one cycle without loop",
         [](ParticleSystem& p) {
             // The cycle gives its ten in the first second; the second one shows that nothing
             // follows.
             p.loop = false;
             p.duration = 1;
         },
         120, 10, false},
        {"at most maxParticles", [](ParticleSystem& p) { p.maxParticles = 4; }, 60, 4, true},
        {"not playing on awake", [](ParticleSystem& p) { p.playOnAwake = false; }, 60, 0, false},
    };
    for (const Case& c : cases) {
        BubbleWorld w(c.setup);
        // Steps the engine directly because the driver takes a number of frames but no frame
        // length.
        for (int i = 0; i < c.frames; ++i) w.engine.RunFrame(c.frameSeconds);
        EXPECT_EQ(w.Count(), c.expected) << c.name;
        EXPECT_EQ(w.system->IsEmitting(), c.emitting) << c.name;
    }
}

// Values set by code past what a scene may ask are held to the limits, not followed into all of
// the memory.
TEST(Particles, HugeValuesSetByCodeAreHeldToTheLimits) {
    // Assigning the fields skips the range checks of the scene reader, so the system itself has to
    // apply the limits.
    BubbleWorld world([](ParticleSystem& p) {
        p.maxParticles = 2147483647;
        p.rateOverTime = 1e30f;
        p.duration = 1e-30f;
        p.startLifetime = {1e30f, 1e30f};
    });
    // 10000 a second over 2/60 s is 333.3, of which 333 whole particles appear.
    world.driver.Frames(2);
    // Two frames at the highest rate, 10000 a second.
    EXPECT_EQ(world.Count(), 333u);
    // The request added to the 333 live particles does not fit an int, yet the count must end
    // exactly at the limit.
    world.system->Emit(2147483647);
    EXPECT_EQ(world.Count(), size_t(ParticleLimits::MAX_PARTICLES));
    EXPECT_LE(world.system->Particles().front().lifetime, ParticleLimits::MAX_LIFETIME);
}

TEST(Particles, StopEndsEmissionAndTheLiveParticlesRunOut) {
    BubbleWorld w([](ParticleSystem& p) {
        p.rateOverTime = 60;
        p.startLifetime = {1, 1};
    });
    // Sixty a second is one each frame, and none of the 30 has reached its one second of life.
    w.driver.Frames(30);
    ASSERT_EQ(w.Count(), 30u);
    w.system->Stop();
    EXPECT_FALSE(w.system->IsEmitting());
    size_t before = w.Count();
    // After these the run is 70 frames long. Particles live 60 frames, so the earliest are gone
    // while those emitted near frame 30 remain. Lowering the bound each frame catches even one new
    // particle.
    for (int i = 0; i < 40; ++i) {
        w.driver.Frames(1);
        ASSERT_LE(w.Count(), before) << "no particle is emitted after Stop";
        before = w.Count();
    }
    EXPECT_GT(w.Count(), 0u) << "the last ones emitted still live";
    EXPECT_TRUE(w.system->IsAlive());
    // Frame 91 is past the point, around frame 90, where the last particle emitted turns one
    // second old.
    w.driver.Frames(21);
    EXPECT_EQ(w.Count(), 0u);
    EXPECT_FALSE(w.system->IsAlive());
}

TEST(Particles, LoopSwitchedOffEndsTheCycleAndPlayStartsANewOne) {
    BubbleWorld w([](ParticleSystem& p) { p.duration = 1; });
    w.driver.Frames(30);
    // Clearing loop does not stop emission at once: the cycle, now half done with 5 particles,
    // runs to its end and makes 10. Had Play restarted it, 40 frames, or 0.67 s, would leave it
    // still emitting.
    w.system->loop = false;
    w.system->Play();  // already emitting: nothing changes
    w.driver.Frames(40);
    EXPECT_FALSE(w.system->IsEmitting());
    EXPECT_EQ(w.Count(), 10u);
    w.system->loop = true;
    w.system->Play();
    // Half a second of the new cycle adds 5 to the 10 kept.
    w.driver.Frames(30);
    EXPECT_TRUE(w.system->IsEmitting());
    EXPECT_EQ(w.Count(), 15u) << "the particles of the ended cycle are kept";
}

TEST(Particles, AParticleFallsGrowsAndFadesOverItsLifetime) {
    BubbleWorld w([](ParticleSystem& p) {
        p.rateOverTime = 0;
        p.bursts = {{0, 1}};
        p.startSpeed = {0, 0};
        p.startLifetime = {2, 2};
        p.gravity = 3;
        p.endSizeMultiplier = 3;
        p.endAlphaMultiplier = 0;
        p.startColor = {1, 0.5f, 0, 0.8f};
    });
    w.driver.Frames(61);  // emitted in the first frame, then one second old
    ASSERT_EQ(w.Count(), 1u);
    const Particle& p = w.system->Particles()[0];
    // At age 1 of 2 the particle is halfway: the size factor is midway between 1 and 3, so 2, and
    // alpha is 0.8 x 0.5 = 0.4. Gravity 3 gives a speed of 3 and a fall of about 1.5; the bound of
    // 1.4 leaves room for stepping by frames.
    EXPECT_NEAR(p.age, 1, 1e-4);
    EXPECT_NEAR(p.velocity.y, -3, 1e-3);
    EXPECT_LT(p.position.y, -1.4f);
    EXPECT_NEAR(p.size, 2, 1e-3);
    EXPECT_NEAR(p.color.a, 0.4f, 1e-3);
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);
}

TEST(Particles, WorldSpaceParticlesStayBehindAMovingEmitterAndLocalOnesFollowIt) {
    for (bool world : {true, false}) {
        BubbleWorld w([world](ParticleSystem& p) {
            p.rateOverTime = 0;
            p.bursts = {{0, 1}};
            p.startSpeed = {0, 0};
            p.worldSpace = world;
        });
        // The particle must be emitted before the emitter moves. It has no speed of its own, so a
        // change in x can come only from the emitter.
        w.driver.Frames(1);
        w.root->SetLocalPosition({4, 0, 0});
        w.driver.Frames(1);
        EXPECT_FLOAT_EQ(w.system->WorldPosition(w.system->Particles()[0]).x, world ? 0 : 4);
    }
}

TEST(Particles, TheSameSeedGivesTheSameParticles) {
    auto spray = [](ParticleSystem& p) {
        p.rateOverTime = 50;
        p.startSpeed = {1, 4};
        p.startSize = {0.2f, 0.6f};
        p.spread = 360;
        p.radius = 0.5f;
        p.materials = {"a.svg", "b.svg", "c.svg", "d.svg"};
    };
    auto positions = [&](unsigned seed) {
        BubbleWorld w(spray, seed);
        // The material is drawn before any emission in both runs, so the draws happen in the same
        // order.
        w.system->PickRandomMaterial();
        w.driver.Frames(30);
        std::vector<float> out;
        for (const Particle& p : w.system->Particles())
            out.insert(out.end(), {p.position.x, p.position.y, p.size});
        return std::make_pair(out, w.system->material);
    };
    EXPECT_EQ(positions(11), positions(11));
    // Only the positions and sizes are compared: with four materials, two seeds may well pick the
    // same one.
    EXPECT_NE(positions(11).first, positions(12).first);
}

TEST(Particles, PlayOnAwakeStartsAfreshWhenTheObjectComesBack) {
    BubbleWorld w([](ParticleSystem& p) { p.duration = 1; });
    w.driver.Frames(30);
    w.root->SetActive(false);
    w.driver.Frames(30);
    EXPECT_EQ(w.Count(), 5u) << "nothing runs while inactive";
    w.root->SetActive(true);
    // Starting afresh drops the 5 old particles and sets the cycle back to 0. One frame later the
    // time is 1/60 s, while the first particle at ten a second is not due before 0.1 s.
    w.driver.Frames(1);
    EXPECT_EQ(w.Count(), 0u);
    EXPECT_NEAR(w.system->CycleTime(), 1.0 / 60, 1e-6);
}

TEST(Particles, UnscaledSystemsRunAtTimeScaleZero) {
    for (bool unscaled : {false, true}) {
        BubbleWorld w([unscaled](ParticleSystem& p) { p.unscaledTime = unscaled; });
        // Scaled time stands still from here on, so only the system on unscaled time reaches its
        // ten particles in a second.
        w.engine.SetTimeScale(0);
        w.driver.Frames(60);
        EXPECT_EQ(w.Count(), unscaled ? 10u : 0u);
    }
}

}  // namespace
}  // namespace velmora::testing
