// The shipped pedicure's scissors: dropped between two toes they touch both tips in one
// physics step, yet cut one; the other stays long and can be cut next.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/core/physics.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

bool Cuttable(GameObject* tip) {
    auto* box = tip ? tip->GetComponent<BoxCollider2D>() : nullptr;
    return tip && tip->ActiveInHierarchy() && box && box->Enabled();
}

void DropScissorsAt(ShippedGame& game, Vec3 where) {
    game.Find("Care/Tools/Scissors")->SetPosition(where);
}

TEST(ScissorsInPlay, BetweenTwoToesTheyCutOneTipAndLeaveTheOtherCuttable) {
    ShippedGame game;
    ASSERT_TRUE(game.EnterLevel(3)) << game.Errors();
    ASSERT_TRUE(game.Play("until Scissors.active and Scissors.alpha == 1 timeout 10\nwait 0.5\n"))
        << game.Errors();
    GameObject* big = game.Find("Care/Feet/n1");
    GameObject* next = game.Find("Care/Feet/n2");
    ASSERT_TRUE(Cuttable(big) && Cuttable(next));

    DropScissorsAt(game, (big->Position() + next->Position()) * 0.5f);
    ASSERT_TRUE(game.Play("frames 3\n")) << game.Errors();
    EXPECT_NE(Cuttable(big), Cuttable(next)) << "one tip is being cut, the other waits";
    ASSERT_TRUE(game.Play("until Scissors.alpha == 1 timeout 7\n")) << game.Errors();
    GameObject* left = Cuttable(big) ? big : next;
    EXPECT_FALSE((Cuttable(big) ? next : big)->ActiveInHierarchy())
        << "the cut tip's piece is gone";
    ASSERT_TRUE(Cuttable(left)) << left->Name() << " can no longer be cut";

    DropScissorsAt(game, left->Position());
    ASSERT_TRUE(game.Play("frames 3\nuntil Scissors.alpha == 1 timeout 7\n")) << game.Errors();
    EXPECT_FALSE(left->ActiveInHierarchy()) << left->Name() << " stayed long";
}

// Each cutting clip removes its piece before it brings the scissors back, so a tip is never
// left half cut when the scissors are used again.
TEST(ScissorsInPlay, EveryCuttingClipDropsItsPieceBeforeTheScissorsReturn) {
    ShippedGame game;
    ASSERT_TRUE(game.EnterLevel(3)) << game.Errors();
    auto* animator = game.Find("Care/Feet/NailCutting")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    int cuttingClips = 0;
    for (const AnimationClip& clip : animator->clips) {
        float dropped = -1, back = -1;
        for (const AnimationEvent& event : clip.events) {
            if (event.method == "DestoryIt") dropped = event.time;
            if (event.method == "ActivateScissors") back = event.time;
        }
        if (back < 0) continue;
        ++cuttingClips;
        EXPECT_GE(dropped, 0) << clip.name << " removes no piece";
        EXPECT_LT(dropped, back) << clip.name;
        EXPECT_LE(back, clip.length) << clip.name;
    }
    EXPECT_EQ(cuttingClips, 10);
}

}  // namespace
}  // namespace velmora::testing
