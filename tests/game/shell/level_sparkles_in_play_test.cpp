// The shipped level selection's sparkles, started by a level button, still shine when the chosen
// level arrives.
#include <gtest/gtest.h>

#include "platform/anim/particle_system.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

TEST(LevelSparklesInPlay, TheSparklesSurviveIntoTheChosenLevel) {
    ShippedGame game;
    ASSERT_TRUE(game.EnterLevel(4)) << game.Errors();
    for (const char* effect : {"Sparkles4", "Stars"}) {
        GameObject* copy = game.Find(effect);
        ASSERT_NE(copy, nullptr) << effect << " did not come along";
        EXPECT_FALSE(copy->GetComponent<ParticleSystem>()->Particles().empty())
            << effect << " died out before the level arrived";
    }
}

}  // namespace
}  // namespace velmora::testing
