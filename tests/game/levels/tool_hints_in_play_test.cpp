// The hints of the shipped care levels: the first time a tool is offered, a hand shows the
// gesture from the tool to the feet, twice, and goes; a tool pressed before its turn wiggles
// with the soft "not yet" sound and stays where it was.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui_layout.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

// Coordinates go into the play script as whole pixels joined by a comma, each rounded to the
// nearest one: {812.6, 301.2} becomes "813,301".
std::string At(Vec2 p) {
    return std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y)));
}

// The height of the object above the picture plane is dropped, so the result is the pixel under
// its origin, which a press can be aimed at.
Vec2 OnScreen(ShippedGame& game, const GameObject& o) {
    return game.GetEngine().MainCamera().WorldToScreen({o.Position().x, o.Position().y});
}

// How often an effect was played since the last call.
int Played(ShippedGame& game, const std::string& effect) {
    // The engine's state is read back through a file in the game's own data folder, which the next
    // dump overwrites. Each name in the list that equals the effect adds one, so an effect never
    // played gives 0.
    const std::string file = (game.DataDir() / "played.json").string();
    EXPECT_TRUE(game.Play("dump " + file + "\n")) << game.Errors();
    std::ifstream in(file);
    int count = 0;
    const nlohmann::json state = nlohmann::json::parse(in);
    for (const auto& played : state["audio"]["played"])
        count += played.get<std::string>() == effect;
    return count;
}

// The distances start at 1e9 so that a hand which is never seen also fails the tests' "nearer than
// 0.5" checks.
struct HandPath {
    bool seen = false;
    float nearestToTool = 1e9f, nearestToFeet = 1e9f;
    int showings = 0;  // times it came back to the tool's end
};

// Follows the hint hand's fingertip for a while.
HandPath Follow(ShippedGame& game, const GameObject& tool, float seconds) {
    HandPath path;
    const Vec3 feet = game.Find("Care/Feet")->Position();
    bool nearTool = false;
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
        EXPECT_TRUE(game.Play("frames 1\n")) << game.Errors();
        GameObject* hand = game.Find("ToolHints/HintHand");
        if (!hand || !hand->ActiveInHierarchy()) continue;
        // A hand less than half opaque counts as not shown. Skipped frames leave nearTool as it
        // was, so a hand that fades out and in again beside the tool is not taken for a second
        // showing.
        if (hand->GetComponent<SpriteRenderer>()->color.a < 0.5f) continue;
        path.seen = true;
        // The hand's own position is not where it points: this offset in world units leads from
        // there to the fingertip, and holds only while the hand is neither turned nor scaled.
        const Vec3 tip = hand->Position() + Vec3{-0.28f, 0.826f, 0};
        const float toTool = Vec3::Distance(tip, tool.Position());
        const float toFeet = Vec3::Distance(tip, feet);
        path.nearestToTool = std::min(path.nearestToTool, toTool);
        path.nearestToFeet = std::min(path.nearestToFeet, toFeet);
        // Counts only the step from outside to inside the 0.5 radius: distances of 0.3, 0.2, 2.0,
        // 0.4 give two showings, not three.
        if (toTool < 0.5f && !nearTool) ++path.showings;
        nearTool = toTool < 0.5f;
    }
    return path;
}

TEST(ToolHintsInPlay, AHandShowsEachToolsGestureTheFirstTimeItIsOffered) {
    ShippedGame game;
    ASSERT_TRUE(game.EnterLevel(1)) << game.Errors();
    ASSERT_TRUE(game.Play("until Soap.active timeout 10\n")) << game.Errors();
    GameObject* soap = game.Find("Care/Tools/Soap");
    // The 210 frames have to hold both gestures completely, because the next 120 frames must not
    // show the hand at all.
    HandPath first = Follow(game, *soap, 3.5f);
    EXPECT_TRUE(first.seen) << "no hand shows the soap's gesture";
    EXPECT_LT(first.nearestToTool, 0.5f) << "the gesture starts at the tool";
    EXPECT_LT(first.nearestToFeet, 0.5f) << "the gesture ends on the feet";
    EXPECT_EQ(first.showings, 2);
    EXPECT_FALSE(Follow(game, *soap, 2).seen) << "after two gestures the pulse goes on alone";

    // The sponge is offered after the soap's stage: its own gesture, once.
    ASSERT_TRUE(game.Play("drag Soap to Care/Feet hold 2.5\nuntil Bar.fill > 0.17 timeout 5\n"))
        << game.Errors();
    EXPECT_TRUE(Follow(game, *game.Find("Care/Tools/Sponge"), 3.5f).seen);
}

TEST(ToolHintsInPlay, ATakenToolEndsItsGesture) {
    ShippedGame game;
    ASSERT_TRUE(game.EnterLevel(1)) << game.Errors();
    ASSERT_TRUE(game.Play("until Soap.active timeout 10\nframes 20\n")) << game.Errors();
    GameObject* soap = game.Find("Care/Tools/Soap");
    // Taken after the 20 frames, right before the press, so that the press lands where the soap is
    // at that moment.
    const Vec2 from = OnScreen(game, *soap);
    ASSERT_TRUE(
        game.Play("down " + At(from) + "\nmove " + At(from + Vec2{200, 50}) + "\nframes 5\n"))
        << game.Errors();
    GameObject* hand = game.Find("ToolHints/HintHand");
    // A hand that does not exist and one that is only inactive both count as gone.
    EXPECT_FALSE(hand && hand->ActiveInHierarchy())
        << "the hand goes when the child takes the tool";
    ASSERT_TRUE(game.Play("up\n")) << game.Errors();
}

TEST(ToolHintsInPlay, AToolPressedBeforeItsTurnWigglesWithASound) {
    ShippedGame game;
    ASSERT_TRUE(game.EnterLevel(1)) << game.Errors();
    // The four seconds outlast the 3.5 in which the first test sees the soap's two gestures, so
    // the hint is over before the towel is pressed.
    ASSERT_TRUE(game.Play("until Soap.active timeout 10\nwait 4\n")) << game.Errors();
    GameObject* towel = game.Find("Care/Tools/Towel");
    const Vec3 rest = towel->Position();
    // The result is dropped on purpose: the call marks the point from which the last count,
    // expected to be exactly 1, begins.
    Played(game, "effect 22");
    float widest = 0;
    ASSERT_TRUE(game.Play("down " + At(OnScreen(game, *towel)) + "\n")) << game.Errors();
    // The press stays down for these 30 frames, half a second, while the largest sideways distance
    // from rest is kept, whichever side it is on.
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_TRUE(game.Play("frames 1\n")) << game.Errors();
        widest = std::max(widest, std::abs(towel->Position().x - rest.x));
    }
    ASSERT_TRUE(game.Play("up\nframes 2\n")) << game.Errors();
    EXPECT_GT(widest, 0.03f) << "the towel does not wiggle";
    EXPECT_LT(widest, 0.3f) << "a wiggle, not a move";
    // Compared without a tolerance: the wiggle has to end on the very value it started from, or
    // repeated presses could make the tool drift.
    EXPECT_EQ(towel->Position().x, rest.x) << "it is back exactly where it was";
    EXPECT_EQ(Played(game, "effect 22"), 1);
    // The tool's collider is what says whether it is offered, and a press out of turn must not
    // switch it on.
    EXPECT_FALSE(towel->GetComponent<BoxCollider2D>()->Enabled()) << "still not offered";
}

}  // namespace
}  // namespace velmora::testing
