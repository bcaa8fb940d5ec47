// Behaviours that a scene may use though the shipped scenes do not: a tool that changes its
// picture while held, and a particle effect that picks its look at random.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game_world.h"
#include "levels/move_tool.h"
#include "levels/particle_helpers.h"
#include "platform/anim/particle_system.h"
#include "platform/core/physics.h"

namespace velmora::testing {
namespace {

// Checks two small behaviours, each on a single object in a world of its own. The sprite changer
// is driven by pressing and releasing the pointer, the particle look by the start of the scene.
// Both objects begin with a picture that is in none of the lists, so a result shows whether the
// script replaced it or left it alone.
TEST(SpriteChanger, TheToolShowsItsSecondPictureWhileHeldAndItsFirstOnceLetGo) {
    struct Case {
        const char* name;
        std::vector<Sprite> pictures;
        std::string held, released;
    };
    // A press needs the second picture and a release needs the first. With a single picture the
    // press therefore changes nothing, yet the release still replaces the starting picture with
    // art/a.svg.
    const Case cases[] = {
        {"two pictures", {{"art/a.svg"}, {"art/b.svg"}}, "art/b.svg", "art/a.svg"},
        {"one picture: nothing to change to while held",
         {{"art/a.svg"}},
         "art/start.svg",
         "art/a.svg"},
        {"none: the picture stays", {}, "art/start.svg", "art/start.svg"},
    };
    for (const Case& c : cases) {
        GameWorld w;
        GameObject* tool = nullptr;
        w.Load([&](Scene& s) {
            tool = s.CreateObject("Tool");
            tool->AddComponent<SpriteRenderer>()->sprite = "art/start.svg";
            tool->AddComponent<BoxCollider2D>()->size = {1, 1};
            tool->AddComponent<SpriteChanger>()->defaultOther = c.pictures;
        });
        auto sprite = [&] { return tool->GetComponent<SpriteRenderer>()->sprite; };
        w.driver.PointerDownWorld({0, 0});
        w.driver.Frames(1);
        EXPECT_EQ(sprite(), c.held) << c.name;
        // The box reaches only 0.5 from the origin, so (3, 3) is well outside it. The release must
        // still reach the tool that was pressed.
        w.driver.PointerUpWorld({3, 3});
        w.driver.Frames(1);
        EXPECT_EQ(sprite(), c.released) << c.name << ": released away from the tool";
    }
}

TEST(ChangeParticleMat, AnEffectPicksOneOfItsNineLooksOnceWhenItStarts) {
    std::vector<Sprite> looks;
    for (int i = 0; i < 9; ++i) looks.push_back({"art/look_" + std::to_string(i) + ".svg"});
    GameWorld w;
    ParticleSystem* particles = nullptr;
    ChangeParticleMat* change = nullptr;
    w.Load([&](Scene& s) {
        GameObject* effect = s.CreateObject("Effect");
        particles = effect->AddComponent<ParticleSystem>();
        particles->material = "art/authored.svg";
        change = effect->AddComponent<ChangeParticleMat>();
        change->myMaterials = looks;
    });
    EXPECT_TRUE(change->running);
    std::string picked = particles->material;
    // The pick is random, so any of the nine is accepted; the authored look is not among them and
    // would fail.
    EXPECT_TRUE(std::any_of(looks.begin(), looks.end(), [&](const Sprite& look) {
        return look.path == picked;
    })) << picked;
    // Starts the effect a second time by hand; another pick could change the look of an effect
    // already on screen.
    change->Start();
    EXPECT_EQ(particles->material, picked) << "the look is picked once";
}

TEST(ChangeParticleMat, AnEffectWithFewerLooksThanItPicksFromKeepsItsOwnWhenThePickMisses) {
    GameWorld w;
    ParticleSystem* particles = nullptr;
    w.Load([&](Scene& s) {
        GameObject* effect = s.CreateObject("Effect");
        particles = effect->AddComponent<ParticleSystem>();
        particles->material = "art/authored.svg";
        // The list of looks stays empty, so whatever number is picked misses and the result
        // doesn't depend on chance.
        effect->AddComponent<ChangeParticleMat>();
    });
    EXPECT_EQ(particles->material, "art/authored.svg");
}

}  // namespace
}  // namespace velmora::testing
