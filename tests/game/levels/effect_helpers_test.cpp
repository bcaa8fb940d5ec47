// The effect helpers that look after themselves: objects that go after a delay, bubbles that sink
// on real time, particles that stop and go, and particles that live on into the next scene.
#include <gtest/gtest.h>

#include "game/game_world.h"
#include "levels/disablor_obj.h"
#include "levels/particle_helpers.h"
#include "platform/anim/anim_systems.h"
#include "platform/anim/particle_system.h"

namespace velmora::testing {
namespace {

// The bubble test counts real time in frames with this rate: 3 s are 180 frames.
constexpr int FPS = 60;

struct Effects : GameWorld {
    Effects() { RegisterAnimSystems(engine); }
    // Two scenes, so that an effect can be taken from the first into the second.
    void LoadTwo(const std::function<void(Scene&)>& first) {
        // The callable is captured by value, since the scene list outlives this call. The comma
        // runs it first and then yields the string that a scene builder has to return.
        engine.Scenes().SetSceneList(
            {{"First", [first](Scene& s) { return first(s), std::string(); }},
             {"Second", [](Scene& s) { return s.CreateObject("Floor"), std::string(); }}});
        engine.Scenes().LoadScene(0);
        driver.Frames(2);
    }
    static ParticleSystem* Emitter(GameObject* o) {
        auto* p = o->AddComponent<ParticleSystem>();
        p->rateOverTime = 30;
        // A lifetime of 20 s is longer than any test here runs, so no particle dies of age and the
        // particle count changes only through emission.
        p->startLifetime = {20, 20};
        p->startSpeed = {0, 0};
        return p;
    }
};

TEST(EffectHelpers, DisablorObjRestartsItsWholeDelayEachTimeItIsShown) {
    struct Case {
        // The name is the only thing that differs between the two objects, so the delay follows
        // from it: 8 s for one, 15 s for the other.
        const char* name;
        float delay;
    };
    for (Case c : {Case{"Sparkles", 8}, Case{"MassageAnimation", 15}}) {
        Effects w;
        // A Ref turns false once its object is destroyed, where a raw pointer would dangle. The
        // checks for a vanished object depend on this.
        Ref<GameObject> effect;
        w.Load([&](Scene& s) {
            effect = s.CreateObject(c.name);
            effect->AddComponent<DisablorObj>();
        });
        // With a delay of 8 the object is hidden at 6 s and shown at 11 s, already past its first
        // deadline. It must then last 7.9 s more and be gone at 8.1 s.
        w.driver.Seconds(c.delay - 2);
        effect->SetActive(false);
        w.driver.Seconds(5);
        ASSERT_TRUE(effect) << c.name << ": hidden, it does not go";
        effect->SetActive(true);
        w.driver.Seconds(c.delay - 0.1f);
        EXPECT_TRUE(effect) << c.name << ": shown again, the delay starts over";
        w.driver.Seconds(0.2f);
        EXPECT_FALSE(effect) << c.name << ": gone " << c.delay << " s after it was shown again";
    }
}

TEST(EffectHelpers, BubbleSinksAndGoesOnRealTimeDuringAPause) {
    Effects w;
    Ref<GameObject> bubble;
    w.Load([&](Scene& s) {
        bubble = s.CreateObject("Bubble");
        bubble->SetPosition({1, 2, 0});
        bubble->AddComponent<BubbleScript>();
    });
    // With the scale at 0 scaled time stands still, so any sinking or removal must come from real
    // time.
    w.engine.SetTimeScale(0);
    float y = bubble->Position().y;
    w.driver.Frames(FPS);
    ASSERT_TRUE(bubble);
    // 60 frames at 0.01 each lower the bubble by 0.6.
    EXPECT_NEAR(bubble->Position().y, y - 0.01f * FPS, 1e-3)
        << "0.01 a frame while the game is paused";
    EXPECT_FLOAT_EQ(bubble->Position().x, 1);
    // 60 and 115 frames make 175, just short of 180; the next 10 bring it to 185.
    w.driver.Frames(2 * FPS - 5);
    EXPECT_TRUE(bubble) << "still there just before 3 s";
    w.driver.Frames(10);
    EXPECT_FALSE(bubble) << "gone after 3 s of real time";
}

TEST(EffectHelpers, DestroyerStopsEmittingAfterFiveSecondsAndGoesAfterTen) {
    Effects w;
    Ref<GameObject> effect;
    ParticleSystem* particles = nullptr;
    w.Load([&](Scene& s) {
        effect = s.CreateObject("Splash");
        particles = Effects::Emitter(effect.Get());
        effect->AddComponent<Destroyer>();
    });
    // The checks fall at 4.9, 5.1, 9.8 and 10.1 s, close on either side of the two limits of 5 and
    // 10 s.
    w.driver.Seconds(4.9f);
    EXPECT_TRUE(particles->IsEmitting());
    w.driver.Seconds(0.2f);
    EXPECT_FALSE(particles->IsEmitting());
    size_t alive = particles->Particles().size();
    EXPECT_GT(alive, 0u) << "the particles already out live on";
    w.driver.Seconds(4.7f);
    ASSERT_TRUE(effect);
    EXPECT_EQ(particles->Particles().size(), alive) << "no new ones";
    w.driver.Seconds(0.3f);
    EXPECT_FALSE(effect);
}

TEST(EffectHelpers, ParticleDontDestroyLivesIntoTheNextSceneOverItsInterfaceThenGoes) {
    Effects w;
    Ref<GameObject> effect;
    ParticleSystem* particles = nullptr;
    w.LoadTwo([&](Scene& s) {
        effect = s.CreateObject("LaunchStars");
        particles = Effects::Emitter(effect.Get());
        effect->AddComponent<ParticleDontDestroy>();
        // Hidden while the scene is built, so that the component is first enabled by the later
        // SetActive and not by the load.
        effect->SetActive(false);
    });
    // Shown by a press, as the level selection's launch effects are: listening from then on.
    effect->SetActive(true);
    w.driver.Seconds(1);
    ASSERT_TRUE(particles->IsEmitting());
    w.engine.Scenes().LoadScene(1);
    w.driver.Frames(3);
    ASSERT_EQ(w.engine.Scenes().ActiveScene().name, "Second");
    ASSERT_TRUE(effect) << "it survived the load";
    EXPECT_EQ(particles->sortingLayer, "Ui");
    EXPECT_EQ(particles->sortingOrder, 10);
    EXPECT_FALSE(particles->IsEmitting());
    // Emission has ended, yet the particles from the first scene must have come across with the
    // object.
    EXPECT_GT(particles->Particles().size(), 0u);
    // The 3 frames after the load and these 10.8 s stay just under 11 s; the next 0.3 s go past
    // it.
    w.driver.Seconds(10.8f);
    EXPECT_TRUE(effect);
    w.driver.Seconds(0.3f);
    EXPECT_FALSE(effect) << "gone 11 s after the new scene loaded";
}

}  // namespace
}  // namespace velmora::testing
